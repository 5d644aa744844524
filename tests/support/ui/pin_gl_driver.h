#pragma once
// Keeps the OpenGL driver that Mesa loaded for this test process mapped until the end.
//
// Mesa's driver keeps a few allocations for the life of the process and unloads itself
// when the last context goes, before the leak check at exit runs; the leak report then
// shows those frames as an unknown module, which no suppression can name. Pinned, they
// carry the driver's file name and tests/lsan.supp suppresses them ("_dri.so").

#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "graphs/ui/graph_control.h"

namespace plenvora::ui::testing {

inline void PinLoadedGLDrivers() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so")) {
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

// Loads the driver as the graph screen does (a first context) and pins it: for a test's
// initTestCase, before anything shows a graph.
inline void PinTheOpenGLDriver() {
  GraphControl::OpenGLAvailable();
  PinLoadedGLDrivers();
}

}  // namespace plenvora::ui::testing
