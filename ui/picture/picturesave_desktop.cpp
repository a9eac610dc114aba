// SPDX-License-Identifier: MIT
// Keeping the picture on Linux and Windows: one entry, "Uložit obrázek…",
// which asks for the file in the platform's file dialog; the clipboard takes
// the SVG beside the bitmap.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "dialogs/dialogs.h"
#include "dialogs/errorreport.h"
#include "picture/pictureactions.h"

namespace {

const QString kSaveText = QStringLiteral("Uložit obrázek…");
const QString kDialogTitle = QStringLiteral("Uložit obrázek");
const QString kProposedName = QStringLiteral("spirala.png");
const QString kPngFilter = QStringLiteral("Obrázek PNG (*.png)");
const QString kSvgFilter = QStringLiteral("Vektorový obrázek SVG (*.svg)");

// The pictures location is a path that need not exist yet, so it is used only when it is a folder
// on disk; an empty or missing one gives way to the home folder.
QString startFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

// The suffix is what follows the last dot, in any case: "a.SVG" under the PNG filter is SVG. Any
// other suffix leaves the choice to the filter, so "kresba.v2" under the SVG filter holds SVG and
// keeps its name.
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

QList<QAction*> PictureActions::createSaveEntries() {
    auto* save = new QAction(kSaveText, this);
    save->setObjectName(QStringLiteral("SavePicture"));
    // This guard covers only the opening of the dialog; the save itself runs later and needs its
    // own.
    connect(save, &QAction::triggered, this,
            [this] { errorReport_.guard([this] { savePicture(); }); });
    return {save};
}

bool PictureActions::clipboardTakesSvg() { return true; }

// The right button and the keys open the menu.
void PictureActions::watchPlatformGestures() {}

void PictureActions::savePicture() {
    if (!available()) return;
    auto* dialog = new QFileDialog(window_, kDialogTitle, startFolder());
    dialog->setObjectName(QStringLiteral("SavePictureDialog"));
    dialog->setOptions(dialogOptions_);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters({kPngFilter, kSvgFilter});
    // Matches the PNG filter, which is first in the list; filterSelected tells only of later
    // changes.
    dialog->setDefaultSuffix(QStringLiteral("png"));
    dialog->selectFile(kProposedName);
    // A name typed without an extension gets the chosen filter's.
    connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        dialog->setDefaultSuffix(filter == kSvgFilter ? QStringLiteral("svg")
                                                      : QStringLiteral("png"));
    });
    // The callback outlives this call, so it captures the dialog pointer by value and reads the
    // path and filter from it only once the user has finished.
    openModal(window_, dialog, [this, dialog](int result) {
        if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
        const QString path = dialog->selectedFiles().constFirst();
        const Format format = formatOf(path, dialog->selectedNameFilter());
        // By now the entry's guard has returned, so an error thrown while saving is caught here.
        errorReport_.guard([&] { saveTo(path, format); });
    });
}
