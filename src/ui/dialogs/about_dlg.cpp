#include "ui/dialogs/about_dlg.h"

#include "engine/texts.h"
#include "ui/language.h"
#include "ui/program_icon.h"
#include "ui/skin.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

namespace {
// The address is both the link target and its visible text, because arg fills every %1. It is
// HTML-escaped first so that an & or < in it cannot break the markup.
QString Link(const QString& url) {
    return QStringLiteral("<a href=\"%1\">%1</a>").arg(url.toHtmlEscaped());
}
} // namespace

TFormAboutDlg::TFormAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("formAboutDlg"));
    // Only a title bar with a close button is requested, so the box offers no minimize or maximize
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 18, 18, 14);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    img_program = new QLabel(this);
    img_program->setObjectName(QStringLiteral("img_program"));
    img_program->setPixmap(ProgramIcon().pixmap(48, 48));
    img_program->setCursor(Qt::PointingHandCursor);
    lbl_programName = new QLabel(this);
    lbl_programName->setObjectName(QStringLiteral("lbl_programName"));
    QFont big = lbl_programName->font();
    // A 10 point base font becomes 15 points, in bold.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lbl_programName->setFont(big);
    lbl_version = new QLabel(this);
    lbl_version->setObjectName(QStringLiteral("lbl_version"));
    lbl_copyright = new QLabel(this);
    lbl_copyright->setObjectName(QStringLiteral("lbl_copyright"));
    lbl_homepageURL = new QLabel(this);
    lbl_homepageURL->setObjectName(QStringLiteral("lbl_homepageURL"));
    lbl_supprotURL = new QLabel(this);
    lbl_supprotURL->setObjectName(QStringLiteral("lbl_supprotURL"));
    // Both link labels open their own links through the system, so clicks on them need no handling
    // here.
    for (QLabel* link : {lbl_homepageURL, lbl_supprotURL}) {
        link->setTextFormat(Qt::RichText);
        link->setTextInteractionFlags(Qt::TextBrowserInteraction);
        link->setOpenExternalLinks(true);
    }
    for (QLabel* data : {lbl_programName, lbl_version, lbl_copyright})
        MarkDynamicText(data);
    btn_aboutOk = new QPushButton(Texts::tr("OK"), this);
    btn_aboutOk->setObjectName(QStringLiteral("btn_aboutOk"));
    btn_aboutOk->setDefault(true);
    // Result 1 equals QDialog::Accepted.
    connect(btn_aboutOk, &QPushButton::clicked, this, [this] { done(1); });

    // Column 0 holds only the picture, so the captions in column 1 and the addresses in column 2
    // line up under the program name.
    grid->addWidget(img_program, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(lbl_programName, 0, 1, 1, 2);
    grid->addWidget(lbl_version, 1, 1, 1, 2);
    grid->addWidget(lbl_copyright, 2, 1, 1, 2);
    grid->addWidget(new QLabel(Texts::tr("Homepage:"), this), 3, 1);
    grid->addWidget(lbl_homepageURL, 3, 2);
    grid->addWidget(new QLabel(Texts::tr("Support:"), this), 4, 1);
    grid->addWidget(lbl_supprotURL, 4, 2);
    // Row 5 stays empty as an 8-pixel gap above OK.
    grid->setRowMinimumHeight(5, 8);
    grid->addWidget(btn_aboutOk, 6, 0, 1, 3, Qt::AlignRight);
    grid->setColumnStretch(2, 1);
    // With SetFixedSize the window takes its size hint, so a long address widens the box instead
    // of being cut off.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

bool TFormAboutDlg::Initialize(const TAboutInfo* programInfo, const QString& skinName) {
    // Returns before any widget is touched, so the labels keep their empty texts.
    if (!programInfo)
        return false;
    setWindowTitle(Texts::tr("About ") + programInfo->AppName);
    lbl_programName->setText(programInfo->AppName);
    lbl_version->setText(
        Texts::tr("Version %1(Build %2)").arg(programInfo->VersionInfo, programInfo->VersionBuild));
    lbl_copyright->setText(programInfo->AppCopyright);
    lbl_homepageURL->setText(Link(programInfo->AppPublisherURL));
    lbl_supprotURL->setText(Link(programInfo->AppSupportURL));
    const QString home = programInfo->AppPublisherURL;
    img_program->setToolTip(home);
    // The filter is installed only here, so before Initialize the picture shows a pointing hand
    // but does nothing.
    img_program->installEventFilter(this);
    img_program->setProperty("vt_url", home);
    ApplySkin(this, skinName);
    return true;
}

bool TFormAboutDlg::eventFilter(QObject* watched, QEvent* event) {
    // The program's picture is a link to the home page as well.
    if (watched == img_program && event->type() == QEvent::MouseButtonRelease) {
        const QString url = img_program->property("vt_url").toString();
        if (!url.isEmpty())
            QDesktopServices::openUrl(QUrl(url));
        // The release is consumed even when no address is set.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
