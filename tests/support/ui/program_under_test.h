#pragma once
// The desktop program as main() builds it, with the recording fakes in place of the real
// services: a program folder of its own (also its configuration folder, so that no test
// reads or writes the user's settings), the shell with its frame and menu, and the planners
// registered as the program registers them (app/planners.cpp). Ending the program is
// counted, not carried out.
//
//   ProgramUnderTest program;
//   program.Start();
//   QTest::keyClick(&program.app.menu(), Qt::Key_B, Qt::AltModifier);

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "base/dates.h"
#include "platform/ui/services.h"
#include "shell/ui/shell_app.h"
#include "support/ui/fake_services.h"

namespace plenvora::ui::testing {

class ProgramUnderTest {
 public:
  enum class Planners { kTheProgramsOwn, kNone };

  // The windows' services made of the fakes, for a test that puts real ones in some places.
  using ServicesOf = std::function<Services(FakeServices& fakes)>;

  // With Planners::kNone the test registers its own. Without `services_of` the windows use
  // the fakes' own services (`fakes.services`).
  explicit ProgramUnderTest(Planners planners = Planners::kTheProgramsOwn,
                            const ServicesOf& services_of = {});
  // Closes what outlived the run (windows deleted when closed, deletions still posted), so
  // that nothing of this program takes the keyboard from the next one.
  ~ProgramUnderTest();
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

  // The start-up with `today` as the first payment date; returns once the menu is shown and
  // has the keyboard (false, with a warning, when it does not come).
  bool Start(DayNumber today = 0);

  QTemporaryDir folder;
  FakeServices fakes;

 private:
  std::optional<Services> own_services_;

 public:
  Services& services;
  std::unique_ptr<ShellApp> app;
  int ended = 0;  // how many times the program's end was asked for
};

}  // namespace plenvora::ui::testing
