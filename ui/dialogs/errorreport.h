// SPDX-License-Identifier: MIT
// The error report of one window, for the errors that escape its handlers.
// The report opens from the event loop once the failed event is over, so a
// failing tick never holds its own timer inside the report's loop; at most
// one report is open or waiting at a time, and errors meanwhile are dropped.
#pragma once

#include <QString>
#include <exception>

class QWidget;

class ErrorReport {
public:
    explicit ErrorReport(QWidget* owner) : owner_(owner) {}

    // Runs body; an exception ends it and is reported. True if none came.
    template <typename Body>
    bool guard(Body&& body) noexcept {
        try {
            body();
            return true;
        } catch (const std::exception& error) {
            show(QString::fromUtf8(error.what()));
        } catch (...) {
            show(QStringLiteral("Unknown error"));
        }
        return false;
    }

    void show(const QString& text);

private:
    QWidget* owner_;
    bool pending_ = false;
};
