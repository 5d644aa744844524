/*
 * Puts the shell together on fakes or the caller's services, counts requests to end it, and takes
 * its windows down again before the fakes go.
 */
#include "support/ui/program_under_test.h"

#include <QApplication>
#include <QTest>

#include "app/planners.h"
#include "support/ui/drivers.h"

namespace plenvora::ui::testing {

// The initializers depend on the member order: fakes exist before `services_of` gets them, and
// own_services_ is filled before `services` refers into it.
ProgramUnderTest::ProgramUnderTest(Planners planners, const ServicesOf& services_of)
    : own_services_(services_of ? std::optional<Services>(services_of(fakes)) : std::nullopt),
      services(own_services_ ? *own_services_ : fakes.services),
      app(std::make_unique<ShellApp>(services, folder.path(), folder.path())) {
  if (!folder.isValid()) qFatal("no temporary program folder");
  if (planners == Planners::kTheProgramsOwn) app::RegisterPlanners(app->host());
  app->host().SetEndProgram([this] { ++ended; });
}

ProgramUnderTest::~ProgramUnderTest() {
  // A test that failed halfway leaves its windows open; none may outlive the shared state.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->testAttribute(Qt::WA_DeleteOnClose)) delete window;
  app.reset();
  // Runs posted deletions now, while fakes and folder still exist.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ProgramUnderTest::Start(DayNumber today) {
  app->Start(today);
  return QTest::qWaitForWindowExposed(&app->menu()) && WaitHasKeyboard(&app->menu());
}

}  // namespace plenvora::ui::testing
