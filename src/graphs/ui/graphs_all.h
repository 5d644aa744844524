#pragma once
// The graph screen "Graphs": one value per year of the last loan or savings calculation, in
// two or three dimensions, printed as the window's image, and left back to the planner.
//
// A planner opens it from its "&Show Graph" button once it has results (ResultRows not 0),
// through ui::OpenGraphScreen (platform/ui/graph_screen.h), with GraphSource naming it
// (graphs/ui/graph_state.h) and the `on_exit` that shows the planner again.
//
// The window (a page of the program's frame) owns itself: "E&xit to Menu" hides it, runs
// `on_exit` and discards the window once the click has been handled. Form_Load reads the
// planner's results (ReadGraphInput) and writes only GraphValues (loan) or column 5 of
// Schedule (savings); ResultRows and every other shared value stay as they were. The points
// and title read there are what DrawGraph2D, ShowGraph3D and the printout show.

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "graphs/graph_points.h"
#include "platform/ui/fixed_window.h"
#include "platform/ui/services.h"
#include "platform/ui/shared_state.h"

class QLabel;

namespace plenvora::ui {

class CommandButton;
class GraphControl;
enum class ReportOutput;

class GraphsAll : public ScreenWindow {
  Q_OBJECT
 public:
  // Builds the screen, runs its preparation and first drawing (the two-dimensional form),
  // and shows it in front. Returns the window (owned by itself).
  static GraphsAll* Open(SharedState& state, Services& services, std::function<void()> on_exit);

  // The preparation and first drawing run here; the window is not shown.
  GraphsAll(SharedState& state, Services& services, std::function<void()> on_exit,
            QWidget* parent = nullptr);
  ~GraphsAll() override;

  void Sav2D_Click();
  void ThreeDee_Click();
  void Ptr_Click();
  // Ctrl+P: the page To Printer prints (the colour asked first), in the print preview.
  void Preview();
  void ExitBut_Click();

  void DrawGraph2D();
  void ShowGraph3D();

  // The screen's state, for the planners' and screen tests.
  int GraphPoints() const { return graph_points_; }
  int PrintInColor() const { return print_in_color_; }
  bool ThreeDimensional() const { return three_dimensional_; }
  GraphControl* graph() const { return graph_; }

  // The whole window as it is shown (graph and button strip) in the print colour mode, at
  // kPrintImageScale times the screen's resolution: what the print command sends to the
  // printer.
  QImage WindowImage();
  static constexpr double kPrintImageScale = 2.0;

 private:
  void Form_Load();
  // Asks the print colour, draws the graph in it and hands the window's image over.
  void PrintWindowImage(ReportOutput output);

  SharedState& state_;
  Services& services_;
  std::function<void()> on_exit_;

  std::string title_;
  std::vector<graphs::GraphPoint> points_;  // the drawn points
  int graph_points_ = 0;
  int print_in_color_ = 0;
  bool three_dimensional_ = false;

  GraphControl* graph_ = nullptr;
  QLabel* strip_ = nullptr;
  CommandButton* exit_ = nullptr;
  CommandButton* printer_ = nullptr;
  CommandButton* sav_2d_ = nullptr;
  CommandButton* three_dee_ = nullptr;
};

// The print command's questions, both Yes/No with this title.
inline constexpr const char* kContinuePrintText = "Continue with Printout.";
inline constexpr const char* kPrintInColorText = "Print in Color.";
inline constexpr const char* kPrinterTitle = "Printer";

}  // namespace plenvora::ui
