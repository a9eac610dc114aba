// SPDX-License-Identifier: MIT
#include "picture/pictureactions.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGestureEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <memory>

#include "drawing/drawingsurface.h"
#include "dialogs/dialogs.h"
#include "dialogs/errorreport.h"
#include "picture/picturefile.h"

namespace {

const QString kCopyText = QStringLiteral("Kopírovat obrázek");
const QString kMenuName = QStringLiteral("Nabídka kreslicí plochy");
const QString kSvgMimeType = QStringLiteral("image/svg+xml");

const QString kSaveFailed = QStringLiteral("Obrázek se nepodařilo uložit do souboru %1: %2.");
const QString kCopiedWithoutSvg = QStringLiteral(
    "Do schránky byl zkopírován jen rastrový obrázek: kresba je příliš dlouhá pro vektorový "
    "soubor.");

// The bitmap's logical pixels are those of a 96 dpi screen; a PNG says so,
// so that a document places it at the size it had in the window.
constexpr double kLogicalDotsPerInch = 96;
constexpr double kMetresPerInch = 0.0254;

// For messages only; files are opened by the path as it was given.
QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

PictureActions::PictureActions(QWidget* window, DrawingSurface* surface, ErrorReport& errorReport,
                               const QList<QLineEdit*>& textFields)
    : QObject(window), window_(window), surface_(surface), errorReport_(errorReport) {
    setObjectName(QStringLiteral("PictureActions"));
    copy_ = new QAction(kCopyText, this);
    copy_->setObjectName(QStringLiteral("CopyPicture"));
    copy_->setShortcut(QKeySequence::Copy);
    // The first save entry doubles as the one that Ctrl+S triggers, so the list must never be
    // empty and its order matters.
    const QList<QAction*> saveEntries = createSaveEntries();
    save_ = saveEntries.constFirst();
    save_->setShortcut(QKeySequence::Save);
    // This action stays out of the menu, so updateEnabled does not disable it: the keys open the
    // menu even when its entries are greyed.
    auto* keys = new QAction(this);
    keys->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    for (QAction* action : QList<QAction*>{copy_, keys} + saveEntries) {
        action->setShortcutContext(Qt::WindowShortcut);
        // Belonging to the window as well as to the menu, the actions answer their shortcuts while
        // the menu is closed, wherever in the window the focus is.
        window->addAction(action);
    }
    connect(copy_, &QAction::triggered, this,
            [this] { errorReport_.guard([this] { copyPicture(); }); });
    connect(keys, &QAction::triggered, this,
            [this] { popUp(surface_->mapToGlobal(surface_->rect().center())); });

    menu_ = new QMenu(window);
    menu_->setObjectName(QStringLiteral("PictureMenu"));
    menu_->setAccessibleName(kMenuName);
    menu_->addAction(copy_);
    menu_->addActions(saveEntries);
    connect(menu_, &QMenu::aboutToShow, this, &PictureActions::updateEnabled);
    surface->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(surface, &QWidget::customContextMenuRequested, this,
            [this](QPoint position) { popUp(surface_->mapToGlobal(position)); });

    // A surface shown before its canvas is first used gets its show event while there is still no
    // bitmap; only this signal then enables the actions.
    connect(surface, &DrawingSurface::bitmapCreated, this, &PictureActions::updateEnabled);
    surface->installEventFilter(this);
    watchPlatformGestures();
    for (QLineEdit* field : textFields) field->installEventFilter(this);
    updateEnabled();
}

// The bitmap outlives hiding the surface, so its existence alone is not enough. isVisibleTo asks
// whether the surface is hidden within the window, so a minimised or not yet shown window does not
// count as hiding it.
bool PictureActions::available() const {
    return surface_->hasBitmap() && surface_->isVisibleTo(window_);
}

void PictureActions::updateEnabled() {
    const bool enabled = available();
    for (QAction* action : menu_ ? menu_->actions() : QList<QAction*>{copy_, save_})
        action->setEnabled(enabled);
}

// popup, not exec: the menu runs in the window's own event loop.
void PictureActions::popUp(QPoint globalPosition) {
    updateEnabled();
    menu_->popup(globalPosition);
}

bool PictureActions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == surface_) {
        const QEvent::Type type = event->type();
        // These two events follow the surface's own show and hide, even while the window is not
        // visible, which matches what available() asks.
        if (type == QEvent::ShowToParent || type == QEvent::HideToParent) updateEnabled();
        // A long press, where the platform grabs it (a touch screen's
        // stand-in for the right button), opens the menu where it was held.
        if (type == QEvent::Gesture) {
            QGesture* hold = static_cast<QGestureEvent*>(event)->gesture(Qt::TapAndHoldGesture);
            if (hold && hold->state() == Qt::GestureFinished) {
                // A gesture's hot spot is already in screen coordinates, so it is not mapped as
                // the context menu's position is.
                popUp(hold->hotSpot().toPoint());
                return true;
            }
        }
        return false;
    }
    // A field with selected text copies it; any other field lets Ctrl+C
    // through to the window, which copies the picture.
    auto* field = qobject_cast<QLineEdit*>(watched);
    // Qt sends ShortcutOverride before it tries shortcuts, and a field that accepts it keeps the
    // key for itself. Ignoring the event and returning true keeps the field from seeing it, so the
    // shortcut of copy_ gets its turn.
    if (field && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && !field->hasSelectedText()) {
        event->ignore();
        return true;
    }
    return false;
}

// Asking for the canvas creates the bitmap if there is none, so callers need available() to hold
// first. The density is set on a copy; the surface's own image keeps its values.
QImage PictureActions::bitmap() const {
    QImage image = surface_->canvas().image();
    // At ratio 1 this is 96 / 0.0254 = 3779.5, rounded to 3780; at ratio 2 it is 7559, so twice
    // the pixels still give the same printed size.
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
    if (clipboardTakesSvg()) {
        const std::optional<QByteArray> svg = surface_->record().toSvg();
        if (svg) data->setData(kSvgMimeType, *svg);
        // The clipboard takes ownership of the data, hence release().
        QGuiApplication::clipboard()->setMimeData(data.release());
        if (!svg) showInformation(window_, kCopiedWithoutSvg);
        return;
    }
    QGuiApplication::clipboard()->setMimeData(data.release());
}

// An empty result means that the user has already been told why, so the caller only has to stop.
std::optional<QByteArray> PictureActions::fileBytes(Format format, const QString& shownName) {
    if (format == Format::Svg) {
        std::optional<QByteArray> svg = surface_->record().toSvg();
        if (!svg) {
            const SaveResult refused{SaveFailure::TooLongForSvg, {}};
            tellSaveFailed(shownName, saveFailureReason(shownName, refused));
        }
        return svg;
    }
    // In memory: encoding fails for no reason a disk could have.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bitmap().save(&buffer, "PNG");
    return bytes;
}

void PictureActions::tellSaveFailed(const QString& shownName, const QString& reason) {
    // Both texts go in with one arg call, so a file name that itself contains %2 is left as it is.
    showInformation(window_, kSaveFailed.arg(shownName, reason));
}

bool PictureActions::saveTo(const QString& path, Format format) {
    const QString file = shown(QFileInfo(path).absoluteFilePath());
    // The bytes are complete before the file is touched: a drawing too long for SVG leaves an
    // existing file at that path unchanged.
    const std::optional<QByteArray> bytes = fileBytes(format, file);
    if (!bytes) return false;
    const SaveResult result = writePictureFile(path, *bytes);
    if (result.failure == SaveFailure::None) return true;
    tellSaveFailed(file, saveFailureReason(path, result));
    return false;
}
