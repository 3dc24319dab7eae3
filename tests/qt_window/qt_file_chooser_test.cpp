#include <fstream>

#include <QFileDialog>

#include <gtest/gtest.h>

#include "qt_window/qt_file_chooser.h"
#include "window_test_support.h"

namespace dadarivo::testing {
namespace {

class QtFileChooserTest : public ::testing::Test {
 protected:
  QtFileChooserTest() {
    settings.title = u"Select Feastbook Database File";
    settings.initialDirectory = dir.path();
    settings.defaultExtension = u".mdb";
    settings.filter = u"Database Files (*.mdb)|*.mdb";
    settings.flags = wizard_core::kExplorerStyle | wizard_core::kFileMustExist;
  }

  TempDir dir;
  wizard_core::FileChooserSettings settings;
  qt_window::QtFileChooser chooser;
};

TEST_F(QtFileChooserTest, DialogCarriesTheSettingsAndReturnsTheChosenFile) {
  const auto file = dir / "dbcalndr.mdb";
  { std::ofstream(file) << "x"; }

  QString title, directory, suffix;
  QStringList filters;
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  whenModalDialogShows([&](QWidget& shown) {
    auto& dialog = dynamic_cast<QFileDialog&>(shown);
    title = dialog.windowTitle();
    directory = dialog.directory().absolutePath();
    suffix = dialog.defaultSuffix();
    filters = dialog.nameFilters();
    mode = dialog.fileMode();
    dialog.selectFile(QString::fromStdString(file.string()));
    static_cast<QDialog&>(dialog).accept();
  });
  const Text chosen = chooser.ChooseFile(settings);

  EXPECT_EQ(title, QStringLiteral("Select Feastbook Database File"));
  EXPECT_EQ(directory, QString::fromStdString(dir.path().string()));
  EXPECT_EQ(suffix, QStringLiteral("mdb"));
  EXPECT_EQ(filters, QStringList{QStringLiteral("Database Files (*.mdb)")});
  EXPECT_EQ(mode, QFileDialog::ExistingFile);
  EXPECT_EQ(chosen, file.u16string());
}

TEST_F(QtFileChooserTest, CancellingKeepsTheEarlierChoice) {
  const auto file = dir / "dbcalndr.mdb";
  { std::ofstream(file) << "x"; }

  whenModalDialogShows([](QWidget& dialog) { dynamic_cast<QDialog&>(dialog).reject(); });
  EXPECT_EQ(chooser.ChooseFile(settings), Text());

  whenModalDialogShows([&](QWidget& dialog) {
    dynamic_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(file.string()));
    dynamic_cast<QDialog&>(dialog).accept();
  });
  EXPECT_EQ(chooser.ChooseFile(settings), file.u16string());

  whenModalDialogShows([](QWidget& dialog) { dynamic_cast<QDialog&>(dialog).reject(); });
  EXPECT_EQ(chooser.ChooseFile(settings), file.u16string());
}

}  // namespace
}  // namespace dadarivo::testing
