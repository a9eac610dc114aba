// SPDX-License-Identifier: MIT
#include "picture/windowsfilenames.h"

#include <QStringList>

namespace {

bool isReservedName(const QString& fileName) {
    // The name up to its first dot, spaces before the dot ignored, in any
    // case: "nul.png", "Aux.tar.gz" and "CON .svg" all name devices.
    const QString stem = fileName.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList kDevices = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                         QStringLiteral("AUX"), QStringLiteral("NUL")};
    if (kDevices.contains(stem)) return true;
    return stem.size() == 4 &&
           (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
           stem[3] >= QLatin1Char('1') && stem[3] <= QLatin1Char('9');
}

}  // namespace

WindowsNameProblem windowsNameProblem(const QString& fileName) {
    for (const QChar c : fileName) {
        if (c.unicode() < 0x20 || QStringView(u"<>:\"|?*").contains(c))
            return WindowsNameProblem::ForbiddenCharacter;
    }
    if (fileName.endsWith(QLatin1Char('.')) || fileName.endsWith(QLatin1Char(' ')))
        return WindowsNameProblem::TrailingDotOrSpace;
    if (isReservedName(fileName)) return WindowsNameProblem::ReservedName;
    return WindowsNameProblem::None;
}
