// SPDX-License-Identifier: MIT
// Keeping the picture in the browser. The page has no files of the user's
// and Qt's file dialog would browse the page's own memory, where nobody
// finds a file: the picture goes to the browser, which saves it as a
// download or where the user picks (QFileDialog::saveFileContent), one entry
// a format. The browser's clipboard takes one picture a copy, and a bitmap
// with an SVG beside it not at all: the bitmap alone. A touch screen has no
// right button: a long press on the surface opens the menu.
#include <QAction>
#include <QFileDialog>
#include <QWidget>

#include "drawing/drawingsurface.h"
#include "dialogs/errorreport.h"
#include "picture/pictureactions.h"

namespace {

struct Entry {
    QString text;
    QString objectName;
    PictureActions::Format format;
    QString fileName;
};

const Entry kEntries[] = {
    {QStringLiteral("Stáhnout obrázek PNG"), QStringLiteral("SavePicture"),
     PictureActions::Format::Png, QStringLiteral("spirala.png")},
    {QStringLiteral("Stáhnout obrázek SVG"), QStringLiteral("SavePictureSvg"),
     PictureActions::Format::Svg, QStringLiteral("spirala.svg")},
};

}  // namespace

QList<QAction*> PictureActions::createSaveEntries() {
    QList<QAction*> actions;
    for (const Entry& entry : kEntries) {
        auto* action = new QAction(entry.text, this);
        action->setObjectName(entry.objectName);
        connect(action, &QAction::triggered, this, [this, &entry] {
            errorReport_.guard([this, &entry] {
                if (!available()) return;
                const std::optional<QByteArray> bytes = fileBytes(entry.format, entry.fileName);
                if (bytes) QFileDialog::saveFileContent(*bytes, entry.fileName);
            });
        });
        actions.append(action);
    }
    return actions;
}

bool PictureActions::clipboardTakesSvg() { return false; }

// A touch screen has no right button: a finger held on the surface opens
// the menu, as a browser's own pages do.
void PictureActions::watchPlatformGestures() {
    surface_->setAttribute(Qt::WA_AcceptTouchEvents);
    surface_->grabGesture(Qt::TapAndHoldGesture);
}

void PictureActions::savePicture() { save_->trigger(); }
