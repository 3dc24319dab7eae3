#include "wizard/frm_main.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <system_error>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "errors/trap.h"
#include "platform/program_info.h"
#include "wizard/calendar_page_image.h"
#include "wizard/compact_path.h"
#include "wizard/qt_text.h"
#include "wizard/twips.h"
#include "yeardata/supported_years.h"

namespace dadarivo::wizard {
namespace {

// Window and control layout in twips.
constexpr int kClientWidthTwips = 6825;
constexpr int kClientHeightTwips = 2985;
constexpr int kPathBoxWidthTwips = 5595;
// The shortened path leaves this much of the box free.
constexpr int kPathBoxMarginTwips = 100;
constexpr int kFontPointSize = 8;

// Qt labels break lines on LF alone.
QString displayedText(const Text& text) {
  QString shown = toQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

// A regular file (or a link to one) at `path`; folders and broken links do not count.
bool isExistingFile(const Text& path) {
  if (path.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

// Makes a word-wrapped label taller where one of its texts needs more lines
// in this font than the layout allows; there is free room below it.
void growToShowWhole(QLabel& label, std::initializer_list<const char16_t*> texts) {
  const QFontMetrics metrics(label.font());
  int needed = label.height();
  for (const char16_t* text : texts) {
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, label.width(), 0), Qt::TextWordWrap, displayedText(text));
    needed = std::max(needed, wrapped.height());
  }
  label.resize(label.width(), needed);
}

}  // namespace

FrmMain::FrmMain(Text defaultDatabaseFile, FrmMainParts parts, QWidget* parent)
    : QWidget(parent), defaultDatabaseFile_(std::move(defaultDatabaseFile)), parts_(parts) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(toQString(WindowCaption(parts_.run.year())));
  setWindowIcon(CalendarPageIcon());
  setFixedSize(TwipsToPixels(kClientWidthTwips, logicalDpiX()), TwipsToPixels(kClientHeightTwips, logicalDpiY()));
  // The layout was made for an 8-point font; larger ones overflow the labels.
  QFont smaller = font();
  smaller.setPointSize(kFontPointSize);
  setFont(smaller);
  if (const QScreen* shownOn = screen()) move(shownOn->availableGeometry().center() - rect().center());

  createControls();
  Form_Load();
}

FrmMain::~FrmMain() = default;

void FrmMain::createControls() {
  Picture1 = new CalendarPagePicture(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  placeControl(*Picture1, 60, 120, 735, 675);

  lblUpdate = new QLabel(QStringLiteral("Label1"), this);
  lblUpdate->setObjectName(QStringLiteral("lblUpdate"));
  lblUpdate->setTextFormat(Qt::PlainText);
  lblUpdate->setWordWrap(true);
  lblUpdate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  placeControl(*lblUpdate, 960, 120, 5655, 1155);
  growToShowWhole(*lblUpdate, {kReadyText, kNoDatabaseText});

  lblDatabaseFile = new QLabel(QStringLiteral("Feastbook &database file:"), this);
  lblDatabaseFile->setObjectName(QStringLiteral("lblDatabaseFile"));
  lblDatabaseFile->setTextFormat(Qt::PlainText);
  placeControl(*lblDatabaseFile, 120, 1500, 1815, 255);
  // There is free room to its right for a font wider than the layout's.
  if (const int needed = lblDatabaseFile->sizeHint().width(); needed > lblDatabaseFile->width()) {
    lblDatabaseFile->resize(needed, lblDatabaseFile->height());
  }

  txtDatabaseFile = new QLineEdit(this);
  txtDatabaseFile->setObjectName(QStringLiteral("txtDatabaseFile"));
  txtDatabaseFile->setToolTip(toQString(kPathToolTip));
  // The box only shows the path; "Browse..." is the way to change it. Read-only
  // keeps it focusable and its text selectable and copyable.
  txtDatabaseFile->setReadOnly(true);
  placeControl(*txtDatabaseFile, 120, 1740, kPathBoxWidthTwips, 315);
  lblDatabaseFile->setBuddy(txtDatabaseFile);

  cmdBrowse = new QPushButton(QStringLiteral("&Browse..."), this);
  cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
  placeControl(*cmdBrowse, 5820, 1700, 855, 375);

  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  placeControl(*cmdCancel, 4500, 2460, 975, 375);

  cmdButton1 = new QPushButton(toQString(kNextCaption), this);
  cmdButton1->setObjectName(QStringLiteral("cmdButton1"));
  // Enter presses the step button, unless another button has the focus: then
  // that one, as in a dialog (see keyPressEvent).
  cmdButton1->setDefault(true);
  cmdBrowse->setAutoDefault(true);
  cmdCancel->setAutoDefault(true);
  placeControl(*cmdButton1, 5700, 2460, 975, 375);

  // The picture and the labels take no focus; the rest follow the table.
  setTabOrder(txtDatabaseFile, cmdBrowse);
  setTabOrder(cmdBrowse, cmdCancel);
  setTabOrder(cmdCancel, cmdButton1);

  connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdButton1, &QPushButton::clicked, this, [this] { cmdButton1_Click(); });
}

void FrmMain::placeControl(QWidget& control, int leftTwips, int topTwips, int widthTwips, int heightTwips) {
  const double dpiX = logicalDpiX();
  const double dpiY = logicalDpiY();
  control.setGeometry(TwipsToPixels(leftTwips, dpiX), TwipsToPixels(topTwips, dpiY), TwipsToPixels(widthTwips, dpiX),
                      TwipsToPixels(heightTwips, dpiY));
}

void FrmMain::Form_Load() {
  errors::Trap(parts_.reporter, u"frmMain.Form_Load", [&] {
    if (isExistingFile(defaultDatabaseFile_)) {
      mDatabaseFile = defaultDatabaseFile_;
      EnableUpdate(true);
    } else {
      mDatabaseFile.clear();
      EnableUpdate(false);
    }
  });
}

void FrmMain::EnableUpdate(bool enable) {
  errors::Trap(parts_.reporter, u"frmMain.EnableUpdate", [&] {
    if (enable) {
      setUpdateText(kReadyText);
      const Text shown = CompactPathForDisplay(mDatabaseFile, kPathBoxWidthTwips - kPathBoxMarginTwips, *this);
      txtDatabaseFile->setText(toQString(shown));
      txtDatabaseFile->setCursorPosition(0);
      setStepButton(kNextCaption, true);
    } else {
      setUpdateText(kNoDatabaseText);
      txtDatabaseFile->clear();
      cmdButton1->setEnabled(false);
    }
    // A completed run disabled Cancel; every state before a run has it.
    setCancelEnabled(true);
  });
}

void FrmMain::cmdBrowse_Click() {
  if (runInProgress_) return;
  errors::Trap(parts_.reporter, u"frmMain.cmdBrowse_Click", [&] {
    FileChooserSettings settings;
    settings.title = u"Select Feastbook Database File";
    settings.initialDirectory = parts_.identity.applicationDirectory();
    settings.defaultExtension = u".mdb";
    settings.filter = u"Database Files (*.mdb)|*.mdb";
    settings.flags = kExplorerStyle | kFileMustExist;

    const Text chosen = parts_.chooser.ChooseFile(settings);
    if (!chosen.empty()) {
      mDatabaseFile = chosen;
      EnableUpdate(true);
    }
  });
}

void FrmMain::cmdButton1_Click() {
  if (runInProgress_) return;
  errors::Trap(parts_.reporter, u"frmMain.cmdButton1_Click", [&] {
    const Text caption = fromQString(cmdButton1->text());
    if (caption == kNextCaption) {
      cmdButton1->setEnabled(false);
      Update();
    } else if (caption == kFinishCaption) {
      close();
    }
  });
}

void FrmMain::cmdCancel_Click() { close(); }

void FrmMain::Update() {
  runInProgress_ = true;
  errors::Trap(parts_.reporter, u"frmMain.Update", [&] {
    // The run works on the file shown when "Next >" was pressed.
    const Text databaseFile = mDatabaseFile;
    parts_.run.Update(databaseFile, *this);
  });
  runInProgress_ = false;

  if (closeRequested_) {
    closeRequested_ = false;
    close();
  }
}

void FrmMain::closeEvent(QCloseEvent* event) {
  if (runInProgress_) {
    // Closed while the run let messages through: close once it returns.
    closeRequested_ = true;
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
}

void FrmMain::keyPressEvent(QKeyEvent* event) {
  const auto key = event->key();
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    if (cmdButton1->isEnabled()) cmdButton1->click();
    return;
  }
  // Escape is Cancel, and like Cancel does nothing once the run has completed.
  if (plain && key == Qt::Key_Escape) {
    if (cmdCancel->isEnabled()) cmdCancel->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FrmMain::Form_Unload() {
  errors::Trap(parts_.reporter, u"frmMain.Form_Unload", [&] {
    // A run that failed after opening the database leaves its connection open.
    if (parts_.database.hasConnection() && parts_.database.connection().IsOpen()) {
      parts_.database.CloseDatabaseConnection();
    }
  });
}

void FrmMain::setUpdateText(const Text& text) {
  updateText_ = text;
  lblUpdate->setText(displayedText(text));
}

void FrmMain::showText(const Text& text) { setUpdateText(text); }

void FrmMain::letTextAppear() { QCoreApplication::processEvents(); }

void FrmMain::completed(const update::UpdateSummary& /*summary*/) {
  setStepButton(kFinishCaption, true);
  setCancelEnabled(false);
}

// The window stays as the run left it: the step button disabled, Cancel and
// Browse usable.
void FrmMain::failed() {
  cmdButton1->setEnabled(false);
  setCancelEnabled(true);
}

void FrmMain::setStepButton(const Text& caption, bool enabled) {
  cmdButton1->setText(toQString(caption));
  cmdButton1->setEnabled(enabled);
}

void FrmMain::setCancelEnabled(bool enabled) { cmdCancel->setEnabled(enabled); }

}  // namespace dadarivo::wizard
