#pragma once
// What a screen reader speaks for the controls of the windows, and the access keys of their
// captions.
//
// The windows' captions are laid out with runs of blanks that break them inside their
// labels (" Principal amount of    mortgage."); spoken, they are folded to single blanks.
// An input box is named after its caption label, a result label speaks its caption followed
// by its value, a grid its purpose. Buttons need nothing: Qt names them after their caption
// without the "&", and a caption that changes ("Quick &Help" / "Close &Help") is spoken as
// it stands.
//
//   NameAfterCaption(in_principal_, caption_[0]);   // "Principal amount of mortgage."
//   NameResultLabel(in_month_pi_, label4);          // "Principal+Interest payment. 1,074.61"
//   NameControl(grid_, "Payment schedule");

#include <QChar>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QLabel;
class QWidget;

namespace plenvora::ui {

// The caption as spoken: the access-key marks taken out ("&&" stays one "&"), every run of
// blanks and line breaks folded to one blank, blanks at both ends dropped.
// "  Change Currency Symbol." -> "Change Currency Symbol."; "E&xit to Menu" -> "Exit to Menu".
QString NameFromCaption(const QString& caption);

// The access key of a caption: the character after the first single "&", lower-cased; a null
// QChar when the caption has none ("&&" is a plain "&").
QChar AccessKeyOf(const QString& caption);

// Names `control` after the text `caption` holds now (call it once the caption is set) and
// makes `caption` its label for assistive technology (QLabel::setBuddy; the captions carry
// no "&", so this adds no access key). An editable drop-down list's edit box gets the same
// name, since a reader may land on either.
void NameAfterCaption(QWidget* control, QLabel* caption);
// Names `control` with `name`, folded as NameFromCaption does.
void NameControl(QWidget* control, const QString& name);

// `result` speaks as its caption followed by its value ("Total annual income: $50.00",
// "Days in year. 365"), both read from the labels whenever a reader asks, so the name stays
// right as either label changes; an empty value speaks the caption alone. Qt tells readers
// of each new value (QLabel::setText reports a name change).
void NameResultLabel(QLabel* result, QLabel* caption);
// The same with a caption text of its own (a result without a caption label).
void NameResultLabel(QLabel* result, const QString& caption);
// The caption and the value joined as the result label speaks them.
QString ResultName(const QString& caption, const QString& value);

// Tab into a group of option buttons (the auto-exclusive buttons of one parent) lands on its
// chosen option, as on the desktop the program comes from, instead of the group's first
// button; the arrow keys still move between the options. Call once, after the window's
// option buttons exist.
void TabToChosenOption(QWidget* window);

// A ring drawn just outside whichever control has the keyboard focus, in every window of
// the program: one pixel black outside one pixel white, so it shows on the yellow boxes,
// the cyan captions, the grey strips and the blue screens alike. The style's own focus
// marks are faint (a one-pixel blue line on the boxes, none on a list) and hidden until the
// first Tab. The program makes one for its run; it follows the focus by itself.
class FocusMarker : public QObject {
 public:
  FocusMarker();
  ~FocusMarker() override;
  // The control the ring is around now (nullptr: none), for tests.
  QWidget* marked() const;

 private:
  void Follow(QWidget* now);
  QPointer<QWidget> ring_;
};

// Makes the program's own accessible interfaces known to Qt: the result labels', and the
// window role of plain top-level widgets (the screens, the manual's window). Idempotent;
// the screens and NameResultLabel call it.
void InstallAccessibleInterfaces();

// The controls of `window` whose caption gives an access key: buttons, option buttons, frames
// and labels with a buddy, shown or hidden (a hidden button is shown in another mode of the
// window), without those of the window's dialogs. For checking that no two share a key.
struct AccessKeyUse {
  QChar key;
  QWidget* control;
};
std::vector<AccessKeyUse> AccessKeysIn(QWidget* window);

}  // namespace plenvora::ui
