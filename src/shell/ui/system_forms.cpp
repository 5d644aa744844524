#include "shell/ui/system_forms.h"

#include <QDate>
#include <QLocale>

namespace plenvora::ui {

NumberSymbols SystemNumberSymbols() {
  const QLocale locale = QLocale::system();
  NumberSymbols symbols;
  symbols.thousands = locale.groupSeparator().toStdString();
  symbols.decimal = locale.decimalPoint().toStdString();
  if (symbols.decimal.empty()) symbols.decimal = ".";
  return symbols;
}

ShortDateForm SystemShortDateForm() {
  const QLocale locale = QLocale::system();
  // The C locale's short form names the month; the program's default reads back instead.
  if (locale.language() == QLocale::C) return ShortDateForm();
  return ShortDateForm(locale.dateFormat(QLocale::ShortFormat).toStdString());
}

DayNumber Today() {
  const QDate today = QDate::currentDate();
  return ToDayNumber(CivilDate{today.year(), today.month(), today.day()});
}

}  // namespace plenvora::ui
