#include "qt_window/qt_file_chooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include "qt_window/qt_text.h"

namespace dadarivo::qt_window {
namespace {

// "Database Files (*.mdb)|*.mdb" becomes the Qt name filter
// "Database Files (*.mdb)"; a description that does not show its patterns
// gets them added in brackets, since Qt reads the patterns from there.
QStringList nameFilters(const Text& filter) {
  const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype at = 0; at + 1 < parts.size(); at += 2) {
    const QString& description = parts[at];
    QString patterns = parts[at + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (description.contains(QLatin1Char('(') + patterns + QLatin1Char(')'))) {
      filters << description;
    } else {
      filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
  }
  return filters;
}

}  // namespace

std::optional<Text> QtFileChooser::askForFile(const wizard_core::FileChooserSettings& settings) {
  QFileDialog dialog(QApplication::activeWindow(), ToQString(settings.title));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode((settings.flags & wizard_core::kFileMustExist) != 0 ? QFileDialog::ExistingFile
                                                                         : QFileDialog::AnyFile);
  dialog.setDirectory(ToQString(settings.initialDirectory.u16string()));
  dialog.setNameFilters(nameFilters(settings.filter));

  QString suffix = ToQString(settings.defaultExtension);
  if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return FromQString(QDir::toNativeSeparators(files.first()));
}

}  // namespace dadarivo::qt_window
