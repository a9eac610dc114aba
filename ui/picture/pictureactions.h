// SPDX-License-Identifier: MIT
// Keeping the picture: the drawing surface's context menu with "Kopírovat
// obrázek" and "Uložit obrázek…", opened by a right click on the surface or,
// anywhere in the window, by the Menu key or Shift+F10. Ctrl+C and Ctrl+S do
// what the entries do; Ctrl+C in a field with selected text copies the text
// instead, as fields do. The entries are enabled while the surface is shown
// and has a bitmap. The menu and the file dialog open without a loop of
// their own, in the window's, which goes on delivering the ticks, so the
// curve never stops behind them.
//
// Copy puts the picture on the clipboard twice: the bitmap at its device
// pixels and the drawing as SVG (image/svg+xml); in the browser, which takes
// one picture a copy, the bitmap alone. Save asks for a file in the
// platform's file dialog, in the pictures folder, and writes PNG or SVG, as
// the extension typed says or else as the chosen filter does, through
// picturefile.h: a failed save leaves no partial file and an older file
// whole, and is told in an information message that names the file and the
// reason. In the browser the page has no files of the user's: the menu has
// "Stáhnout obrázek PNG" (Ctrl+S) and "Stáhnout obrázek SVG" instead, which
// hand the file to the browser as a download named spirala.png or
// spirala.svg. The platform's entries are in picturesave_desktop.cpp and
// picturesave_web.cpp.
// A drawing too long for its record (drawingrecord.h) still copies and saves
// as a bitmap; as SVG it is refused with a message.
#pragma once

#include <QByteArray>
#include <QFileDialog>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <optional>

class DrawingSurface;
class ErrorReport;
class QAction;
class QImage;
class QLineEdit;
class QMenu;

class PictureActions : public QObject {
    Q_OBJECT

public:
    enum class Format { Png, Svg };

    // Adds the entries and their keys to window, the menu to surface; an
    // error that escapes an entry goes to the window's report. In the
    // window's textFields Ctrl+C copies their selected text, where they have
    // any, rather than the picture.
    PictureActions(QWidget* window, DrawingSurface* surface, ErrorReport& errorReport,
                   const QList<QLineEdit*>& textFields);

    QMenu* menu() const { return menu_; }
    QAction* copyAction() const { return copy_; }
    QAction* saveAction() const { return save_; }

    void copyPicture();
    // Asks for the file, then, once it is chosen, saves as saveTo does; in
    // the browser, downloads the PNG.
    void savePicture();
    // Writes the picture into path; false, after telling why, when it fails.
    bool saveTo(const QString& path, Format format);

    // The file dialog's options; the tests ask for Qt's own dialog with
    // QFileDialog::DontUseNativeDialog. None otherwise.
    void setFileDialogOptions(QFileDialog::Options options) { dialogOptions_ = options; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The platform's entries that keep the picture, save_ first: each
    // triggers through the error report.
    QList<QAction*> createSaveEntries();
    // The gestures on the surface that the platform answers: in the
    // browser, which may run on a touch screen, a long press opens the menu.
    void watchPlatformGestures();
    // Whether the platform's clipboard takes the SVG beside the bitmap.
    static bool clipboardTakesSvg();
    // The picture as a file of that format; for SVG, where the drawing is
    // too long for it, nothing, after telling so with shownName.
    std::optional<QByteArray> fileBytes(Format format, const QString& shownName);
    void tellSaveFailed(const QString& shownName, const QString& reason);
    bool available() const;
    void updateEnabled();
    void popUp(QPoint globalPosition);
    QImage bitmap() const;

    QWidget* window_;
    DrawingSurface* surface_;
    ErrorReport& errorReport_;
    QMenu* menu_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* save_ = nullptr;
    QFileDialog::Options dialogOptions_;
};
