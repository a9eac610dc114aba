// SPDX-License-Identifier: MIT
#include "picture/pictureactions.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <memory>

#include "drawing/drawingsurface.h"
#include "form/dialogs.h"
#include "form/errorreport.h"
#include "picture/picturefile.h"

namespace {

const QString kCopyText = QStringLiteral("Kopírovat obrázek");
const QString kSaveText = QStringLiteral("Uložit obrázek…");
const QString kMenuName = QStringLiteral("Nabídka kreslicí plochy");
const QString kDialogTitle = QStringLiteral("Uložit obrázek");
const QString kProposedName = QStringLiteral("spirala.png");
const QString kPngFilter = QStringLiteral("Obrázek PNG (*.png)");
const QString kSvgFilter = QStringLiteral("Vektorový obrázek SVG (*.svg)");
const QString kSvgMimeType = QStringLiteral("image/svg+xml");

const QString kSaveFailed = QStringLiteral("Obrázek se nepodařilo uložit do souboru %1: %2.");
const QString kCopiedWithoutSvg = QStringLiteral(
    "Do schránky byl zkopírován jen rastrový obrázek: kresba je příliš dlouhá pro vektorový "
    "soubor.");

// The bitmap's logical pixels are those of a 96 dpi screen; a PNG says so,
// so that a document places it at the size it had in the window.
constexpr double kLogicalDotsPerInch = 96;
constexpr double kMetresPerInch = 0.0254;

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

QString startFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

PictureActions::Format formatOf(const QString& path, const QString& filter) {
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        return PictureActions::Format::Svg;
    }
    if (suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) {
        return PictureActions::Format::Png;
    }
    return filter == kSvgFilter ? PictureActions::Format::Svg : PictureActions::Format::Png;
}

}  // namespace

PictureActions::PictureActions(QWidget* window, DrawingSurface* surface, ErrorReport& errorReport)
    : QObject(window), window_(window), surface_(surface), errorReport_(errorReport) {
    setObjectName(QStringLiteral("PictureActions"));
    copy_ = new QAction(kCopyText, this);
    copy_->setObjectName(QStringLiteral("CopyPicture"));
    copy_->setShortcut(QKeySequence::Copy);
    save_ = new QAction(kSaveText, this);
    save_->setObjectName(QStringLiteral("SavePicture"));
    save_->setShortcut(QKeySequence::Save);
    auto* keys = new QAction(this);
    keys->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    for (QAction* action : {copy_, save_, keys}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
    }
    connect(copy_, &QAction::triggered, this,
            [this] { errorReport_.guard([this] { copyPicture(); }); });
    connect(save_, &QAction::triggered, this,
            [this] { errorReport_.guard([this] { savePicture(); }); });
    connect(keys, &QAction::triggered, this,
            [this] { popUp(surface_->mapToGlobal(surface_->rect().center())); });

    menu_ = new QMenu(window);
    menu_->setObjectName(QStringLiteral("PictureMenu"));
    menu_->setAccessibleName(kMenuName);
    menu_->addAction(copy_);
    menu_->addAction(save_);
    connect(menu_, &QMenu::aboutToShow, this, &PictureActions::updateEnabled);
    surface->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(surface, &QWidget::customContextMenuRequested, this,
            [this](QPoint position) { popUp(surface_->mapToGlobal(position)); });

    connect(surface, &DrawingSurface::bitmapCreated, this, &PictureActions::updateEnabled);
    surface->installEventFilter(this);
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) field->installEventFilter(this);
    updateEnabled();
}

bool PictureActions::available() const {
    return surface_->hasBitmap() && surface_->isVisibleTo(window_);
}

void PictureActions::updateEnabled() {
    const bool enabled = available();
    copy_->setEnabled(enabled);
    save_->setEnabled(enabled);
}

// popup, not exec: the menu runs in the window's own event loop.
void PictureActions::popUp(QPoint globalPosition) {
    updateEnabled();
    menu_->popup(globalPosition);
}

bool PictureActions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == surface_) {
        const QEvent::Type type = event->type();
        if (type == QEvent::ShowToParent || type == QEvent::HideToParent) updateEnabled();
        return false;
    }
    // A field with selected text copies it; any other field lets Ctrl+C
    // through to the window, which copies the picture.
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && !field->hasSelectedText()) {
        event->ignore();
        return true;
    }
    return false;
}

QImage PictureActions::bitmap() const {
    QImage image = surface_->canvas().image();
    const int dotsPerMetre =
        qRound(kLogicalDotsPerInch * image.devicePixelRatio() / kMetresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

void PictureActions::copyPicture() {
    if (!available()) return;
    auto data = std::make_unique<QMimeData>();
    data->setImageData(bitmap());
    const std::optional<QByteArray> svg = surface_->record().toSvg();
    if (svg) data->setData(kSvgMimeType, *svg);
    QGuiApplication::clipboard()->setMimeData(data.release());
    if (!svg) showInformation(window_, kCopiedWithoutSvg);
}

void PictureActions::savePicture() {
    if (!available()) return;
    QFileDialog dialog(window_, kDialogTitle, startFolder());
    dialog.setObjectName(QStringLiteral("SavePictureDialog"));
    dialog.setOptions(dialogOptions_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({kPngFilter, kSvgFilter});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(kProposedName);
    // A name typed without an extension gets the chosen filter's.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == kSvgFilter ? QStringLiteral("svg")
                                                     : QStringLiteral("png"));
    });
    if (runModal(window_, dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    saveTo(path, formatOf(path, dialog.selectedNameFilter()));
}

bool PictureActions::saveTo(const QString& path, Format format) {
    const QString file = shown(QFileInfo(path).absoluteFilePath());
    QByteArray bytes;
    if (format == Format::Svg) {
        const std::optional<QByteArray> svg = surface_->record().toSvg();
        if (!svg) {
            const SaveResult refused{SaveFailure::TooLongForSvg, {}};
            showInformation(window_, kSaveFailed.arg(file, saveFailureReason(path, refused)));
            return false;
        }
        bytes = *svg;
    } else {
        // In memory: encoding fails for no reason a disk could have.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        bitmap().save(&buffer, "PNG");
    }
    const SaveResult result = writePictureFile(path, bytes);
    if (result.failure == SaveFailure::None) return true;
    showInformation(window_, kSaveFailed.arg(file, saveFailureReason(path, result)));
    return false;
}
