#include "qt_window/frm_main.h"

#include <algorithm>
#include <initializer_list>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>

#include "qt_window/calendar_page_image.h"
#include "qt_window/compact_path.h"
#include "qt_window/qt_text.h"
#include "wizard_core/twips.h"

namespace dadarivo::qt_window {

using wizard_core::TwipsRect;
using wizard_core::TwipsToPixels;
using wizard_core::WizardFace;
using wizard_core::WizardParts;

namespace {

// Qt labels break lines on LF alone.
QString displayedText(const Text& text) {
  QString shown = ToQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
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

FrmMain::FrmMain(Text defaultDatabaseFile, WizardParts parts, wizard_core::WizardYear year, QWidget* parent)
    : QWidget(parent), core_(*this, parts, std::move(defaultDatabaseFile), year) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(ToQString(core_.caption()));
  setWindowIcon(CalendarPageIcon());
  setFixedSize(TwipsToPixels(wizard_core::kClientWidthTwips, logicalDpiX()),
               TwipsToPixels(wizard_core::kClientHeightTwips, logicalDpiY()));
  // The layout was made for an 8-point font; larger ones overflow the labels.
  QFont smaller = font();
  smaller.setPointSize(wizard_core::kFontPointSize);
  setFont(smaller);
  if (const QScreen* shownOn = screen()) move(shownOn->availableGeometry().center() - rect().center());

  createControls();
  core_.load();
}

FrmMain::~FrmMain() = default;

void FrmMain::createControls() {
  Picture1 = new CalendarPagePicture(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  placeControl(*Picture1, wizard_core::kPictureRect);

  lblUpdate = new QLabel(ToQString(wizard_core::kUpdateLabelDesignText), this);
  lblUpdate->setObjectName(QStringLiteral("lblUpdate"));
  lblUpdate->setTextFormat(Qt::PlainText);
  lblUpdate->setWordWrap(true);
  lblUpdate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  placeControl(*lblUpdate, wizard_core::kUpdateLabelRect);
  growToShowWhole(*lblUpdate, {wizard_core::kReadyText, wizard_core::kNoDatabaseText});

  lblDatabaseFile = new QLabel(ToQString(wizard_core::kDatabaseFileLabelText), this);
  lblDatabaseFile->setObjectName(QStringLiteral("lblDatabaseFile"));
  lblDatabaseFile->setTextFormat(Qt::PlainText);
  placeControl(*lblDatabaseFile, wizard_core::kDatabaseFileLabelRect);
  // There is free room to its right for a font wider than the layout's.
  if (const int needed = lblDatabaseFile->sizeHint().width(); needed > lblDatabaseFile->width()) {
    lblDatabaseFile->resize(needed, lblDatabaseFile->height());
  }

  txtDatabaseFile = new QLineEdit(this);
  txtDatabaseFile->setObjectName(QStringLiteral("txtDatabaseFile"));
  txtDatabaseFile->setToolTip(ToQString(wizard_core::kPathToolTip));
  // The box only shows the path; "Browse..." is the way to change it. Read-only
  // keeps it focusable and its text selectable and copyable.
  txtDatabaseFile->setReadOnly(true);
  placeControl(*txtDatabaseFile, wizard_core::kPathBoxRect);
  lblDatabaseFile->setBuddy(txtDatabaseFile);

  cmdBrowse = new QPushButton(ToQString(wizard_core::kBrowseCaption), this);
  cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
  placeControl(*cmdBrowse, wizard_core::kBrowseRect);

  cmdCancel = new QPushButton(ToQString(wizard_core::kCancelCaption), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  placeControl(*cmdCancel, wizard_core::kCancelRect);

  cmdButton1 = new QPushButton(ToQString(wizard_core::kNextCaption), this);
  cmdButton1->setObjectName(QStringLiteral("cmdButton1"));
  // Enter presses the step button, unless another button has the focus: then
  // that one, as in a dialog (see keyPressEvent).
  cmdButton1->setDefault(true);
  cmdBrowse->setAutoDefault(true);
  cmdCancel->setAutoDefault(true);
  placeControl(*cmdButton1, wizard_core::kStepButtonRect);

  // The picture and the labels take no focus; the rest follow the table.
  setTabOrder(txtDatabaseFile, cmdBrowse);
  setTabOrder(cmdBrowse, cmdCancel);
  setTabOrder(cmdCancel, cmdButton1);
  if (core_.yearChangeable()) createYearField();

  connect(cmdBrowse, &QPushButton::clicked, this, [this] { core_.browse(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { core_.cancel(); });
  connect(cmdButton1, &QPushButton::clicked, this, [this] { core_.stepButton(); });
}

void FrmMain::createYearField() {
  lblYear = new QLabel(ToQString(wizard_core::kYearLabelText), this);
  lblYear->setObjectName(QStringLiteral("lblYear"));
  lblYear->setTextFormat(Qt::PlainText);
  placeControl(*lblYear, wizard_core::kYearLabelRect);

  spnYear = new QSpinBox(this);
  spnYear->setObjectName(QStringLiteral("spnYear"));
  spnYear->setRange(yeardata::kFirstSupportedYear, yeardata::kLastSupportedYear);
  spnYear->setValue(core_.year());
  spnYear->setToolTip(ToQString(wizard_core::YearToolTip()));
  placeControl(*spnYear, wizard_core::kYearFieldRect);
  lblYear->setBuddy(spnYear);
  setTabOrder(cmdBrowse, spnYear);
  setTabOrder(spnYear, cmdCancel);

  connect(spnYear, &QSpinBox::valueChanged, this, [this](int year) { core_.chooseYear(year); });
}

void FrmMain::placeControl(QWidget& control, const TwipsRect& place) {
  const double dpiX = logicalDpiX();
  const double dpiY = logicalDpiY();
  control.setGeometry(TwipsToPixels(place.left, dpiX), TwipsToPixels(place.top, dpiY), TwipsToPixels(place.width, dpiX),
                      TwipsToPixels(place.height, dpiY));
}

void FrmMain::closeEvent(QCloseEvent* event) {
  // Closed while the run let messages through, the window goes once the run
  // has returned.
  if (core_.requestClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void FrmMain::keyPressEvent(QKeyEvent* event) {
  const auto key = event->key();
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    core_.stepButton();
    return;
  }
  // Escape is Cancel, and like Cancel does nothing once the run has completed.
  if (plain && key == Qt::Key_Escape) {
    core_.cancel();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FrmMain::showFace(const WizardFace& face) {
  lblUpdate->setText(displayedText(face.updateText));
  cmdButton1->setText(ToQString(face.stepCaption));
  cmdButton1->setEnabled(face.stepEnabled);
  cmdCancel->setEnabled(face.cancelEnabled);
}

void FrmMain::showDatabaseFile(const Text& path) {
  if (path.empty()) {
    txtDatabaseFile->clear();
    return;
  }
  txtDatabaseFile->setText(ToQString(CompactPathForDisplay(path, wizard_core::kPathTextWidthTwips, *this)));
  txtDatabaseFile->setCursorPosition(0);
}

void FrmMain::letTextAppear() { QCoreApplication::processEvents(); }

void FrmMain::closeWindow() { close(); }

void FrmMain::showYear(int year, const Text& caption) {
  setWindowTitle(ToQString(caption));
  if (spnYear) {
    const QSignalBlocker quiet(spnYear);  // the core told it; no need to tell the core back
    spnYear->setValue(year);
  }
}

}  // namespace dadarivo::qt_window
