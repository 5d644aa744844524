#include "platform/ui/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QWidget>

namespace plenvora::ui {
namespace {

// Where a result label finds its caption: the objectName of a caption label beside it, or a
// caption text of its own.
constexpr const char* kCaptionLabelProperty = "plenvoraResultCaptionLabel";
constexpr const char* kCaptionTextProperty = "plenvoraResultCaptionText";

QString FoldBlanks(const QString& text) { return text.simplified(); }

QString CaptionOf(const QLabel* result) {
  const QVariant text = result->property(kCaptionTextProperty);
  if (text.isValid()) return text.toString();
  const QString name = result->property(kCaptionLabelProperty).toString();
  const QWidget* parent = result->parentWidget();
  if (name.isEmpty() || !parent) return {};
  const auto* caption = parent->findChild<const QLabel*>(name, Qt::FindDirectChildrenOnly);
  return caption ? NameFromCaption(caption->text()) : QString();
}

// A result label as assistive technology sees it: static text whose name is its caption and
// its value, computed at each question.
class ResultLabelInterface : public QAccessibleWidget {
 public:
  explicit ResultLabelInterface(QLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    const auto* label = static_cast<const QLabel*>(widget());
    if (t == QAccessible::Name) return ResultName(CaptionOf(label), FoldBlanks(label->text()));
    if (t == QAccessible::Value) return FoldBlanks(label->text());
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* ResultLabelFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("QLabel")) return nullptr;
  auto* label = qobject_cast<QLabel*>(object);
  if (!label || (!label->property(kCaptionLabelProperty).isValid() &&
                 !label->property(kCaptionTextProperty).isValid()))
    return nullptr;
  return new ResultLabelInterface(label);
}

// The full-size screens and the manual's window are plain widgets, which Qt reports as a
// filler; a reader announces a window by its title only when it is reported as one.
QAccessibleInterface* PlainWindowFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("QWidget")) return nullptr;
  auto* window = qobject_cast<QWidget*>(object);
  if (!window || !window->isWindow() || window->windowType() != Qt::Window) return nullptr;
  return new QAccessibleWidget(window, QAccessible::Window);
}

void UseResultInterface(QLabel* result) {
  InstallAccessibleInterfaces();
  // An interface made before the label became a result (a reader that asked while the
  // window was being built) would otherwise stay cached. Without a reader there is none.
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(result);
  if (iface && !dynamic_cast<ResultLabelInterface*>(iface)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    QAccessible::queryAccessibleInterface(result);
  }
}

// Tab and Shift+Tab treat each group of option buttons as one stop, its checked option:
// entering a group lands on the checked option, and Tab from an option leaves the group.
class ChosenOptionFocus : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* option = qobject_cast<QRadioButton*>(watched);
    if (!option || !option->autoExclusive()) return false;
    if (event->type() == QEvent::FocusIn) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        QRadioButton* chosen = ChosenOf(option);
        if (chosen && chosen != option) chosen->setFocus(reason);
      }
      return false;
    }
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const auto modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
      if (modifiers != Qt::NoModifier) return false;
      const bool backwards = key->key() == Qt::Key_Backtab ||
                             (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
      if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
      if (QWidget* next = NextOutsideGroup(option, !backwards)) {
        next->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
      }
    }
    return false;
  }

 private:
  static bool SameGroup(const QWidget* a, const QRadioButton* option) {
    const auto* other = qobject_cast<const QRadioButton*>(a);
    return other && other->autoExclusive() && other->parentWidget() == option->parentWidget();
  }

  static QRadioButton* ChosenOf(QRadioButton* option) {
    QWidget* group = option->parentWidget();
    if (!group || option->isChecked()) return option;
    for (QRadioButton* other : group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
      if (other->isChecked() && other->autoExclusive() && other->isVisible() && other->isEnabled())
        return other;
    return option;
  }

  // The next control of the focus chain that Tab would reach, past the option's group.
  static QWidget* NextOutsideGroup(QRadioButton* option, bool forwards) {
    QWidget* window = option->window();
    QWidget* w = option;
    for (;;) {
      w = forwards ? w->nextInFocusChain() : w->previousInFocusChain();
      if (!w || w == option) return nullptr;
      if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled() ||
          !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || SameGroup(w, option))
        continue;
      return w;
    }
  }
};

// The focus ring: Qt's focus frame (it follows the control as it moves, resizes or hides,
// and lets the mouse through), painted in two tones.
class FocusRing : public QFocusFrame {
 public:
  using QFocusFrame::QFocusFrame;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), Qt::black);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
  }
};

}  // namespace

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(ResultLabelFactory);
    QAccessible::installFactory(PlainWindowFactory);
    return true;
  }();
  (void)installed;
}

FocusMarker::FocusMarker() {
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { Follow(now); });
  Follow(QApplication::focusWidget());
}

FocusMarker::~FocusMarker() { delete ring_.data(); }

QWidget* FocusMarker::marked() const {
  const auto* ring = static_cast<const QFocusFrame*>(ring_.data());
  return ring && ring->isVisible() ? ring->widget() : nullptr;
}

void FocusMarker::Follow(QWidget* now) {
  // A drop-down list's open list is a pop-up of its own; the ring stays off it.
  if (now && (now->isWindow() || now->window()->windowType() == Qt::Popup)) return;
  auto* ring = static_cast<QFocusFrame*>(ring_.data());
  if (!now) {
    if (ring) ring->setWidget(nullptr);
    return;
  }
  if (!ring) {
    ring = new FocusRing(now);
    ring->setObjectName(QStringLiteral("FocusRing"));
    ring_ = ring;
  }
  ring->setWidget(now);
}

void TabToChosenOption(QWidget* window) {
  auto* redirect = new ChosenOptionFocus(window);
  for (QRadioButton* option : window->findChildren<QRadioButton*>())
    option->installEventFilter(redirect);
}

QString NameFromCaption(const QString& caption) {
  QString name;
  name.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        name += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    name += caption[i];
  }
  return FoldBlanks(name);
}

QChar AccessKeyOf(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return caption[i + 1].toLower();
  }
  return {};
}

void NameControl(QWidget* control, const QString& name) {
  const QString spoken = NameFromCaption(name);
  control->setAccessibleName(spoken);
  if (auto* list = qobject_cast<QComboBox*>(control); list && list->lineEdit())
    list->lineEdit()->setAccessibleName(spoken);
}

void NameAfterCaption(QWidget* control, QLabel* caption) {
  NameControl(control, caption->text());
  caption->setBuddy(control);
}

QString ResultName(const QString& caption, const QString& value) {
  if (value.isEmpty()) return caption;
  if (caption.isEmpty()) return value;
  // A caption ending in a word reads better with a colon before the figure.
  const QChar last = caption.back();
  return caption + (last.isLetterOrNumber() ? QStringLiteral(": ") : QStringLiteral(" ")) + value;
}

void NameResultLabel(QLabel* result, QLabel* caption) {
  result->setProperty(kCaptionLabelProperty, caption->objectName());
  UseResultInterface(result);
}

void NameResultLabel(QLabel* result, const QString& caption) {
  result->setProperty(kCaptionTextProperty, NameFromCaption(caption));
  UseResultInterface(result);
}

std::vector<AccessKeyUse> AccessKeysIn(QWidget* window) {
  std::vector<AccessKeyUse> uses;
  const auto add = [&uses](QWidget* control, const QString& caption) {
    const QChar key = AccessKeyOf(caption);
    if (!key.isNull()) uses.push_back({key, control});
  };
  QList<QWidget*> controls = window->findChildren<QWidget*>();
  controls.prepend(window);
  for (QWidget* control : controls) {
    if (control->window() != window) continue;  // a dialog's keys are its own
    if (auto* button = qobject_cast<QAbstractButton*>(control))
      add(button, button->text());
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
      add(frame, frame->title());
    else if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy())
      add(label, label->text());
  }
  return uses;
}

}  // namespace plenvora::ui
