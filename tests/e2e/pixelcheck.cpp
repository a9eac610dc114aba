// SPDX-License-Identifier: MIT
// Checks pixels of a picture: pixelcheck FILE ORIGIN_X ORIGIN_Y EXPECTATION...
// Each expectation is about the point (ORIGIN_X + X, ORIGIN_Y + Y), so the
// drivers can state them in the coordinates of one area of the screen:
//   X,Y=RRGGBB     the pixel has this colour
//   X,Y!=RRGGBB    the pixel has any other colour
//   X,Y~R=RRGGBB   some pixel at most R pixels away in x and in y has this colour
// Colours are hexadecimal red, green, blue; alpha is ignored. Prints one line
// for every expectation that does not hold and exits with 1 if there is one,
// with 2 if the arguments or the picture cannot be read.
//
// pixelcheck FILE ORIGIN_X ORIGIN_Y --same OTHER OTHER_X OTHER_Y WIDTH HEIGHT
//            [--except X,Y,W,H]
// compares the WIDTH x HEIGHT area from the origin with the same area from
// (OTHER_X, OTHER_Y) in the picture OTHER: every pixel must be the same, but
// those of the rectangle after --except (from the origin too), which are
// only counted. Prints how many differ and the first few, and exits as above.
#include <QImage>
#include <QString>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

enum class Kind { Is, IsNot, Near };

struct Expectation {
    int x = 0;
    int y = 0;
    Kind kind = Kind::Is;
    int radius = 0;
    QRgb colour = 0;
};

// Reads a whole number from the front of text and removes it from there.
std::optional<int> takeNumber(std::string_view& text, int base = 10) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

bool takePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::optional<Expectation> parse(std::string_view text) {
    Expectation expectation;
    const std::optional<int> x = takeNumber(text);
    if (!x || !takePrefix(text, ",")) return std::nullopt;
    const std::optional<int> y = takeNumber(text);
    if (!y) return std::nullopt;
    expectation.x = *x;
    expectation.y = *y;
    if (takePrefix(text, "!=")) {
        expectation.kind = Kind::IsNot;
    } else if (takePrefix(text, "~")) {
        const std::optional<int> radius = takeNumber(text);
        if (!radius || *radius < 0 || !takePrefix(text, "=")) return std::nullopt;
        expectation.kind = Kind::Near;
        expectation.radius = *radius;
    } else if (!takePrefix(text, "=")) {
        return std::nullopt;
    }
    const std::optional<int> colour = text.size() == 6 ? takeNumber(text, 16) : std::nullopt;
    if (!colour || *colour < 0 || !text.empty()) return std::nullopt;
    expectation.colour = static_cast<QRgb>(*colour);
    return expectation;
}

std::string hex(QRgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%06x", colour & 0xffffffU);
    return text;
}

class Picture {
public:
    Picture(const QImage& image, int originX, int originY)
        : image_(image), originX_(originX), originY_(originY) {}

    // The colour at (x, y) from the origin, or nothing outside the picture.
    std::optional<QRgb> at(int x, int y) const {
        const int column = originX_ + x;
        const int row = originY_ + y;
        if (!image_.valid(column, row)) return std::nullopt;
        return image_.pixel(column, row) & 0xffffffU;
    }

    // Prints why the expectation does not hold; returns whether it holds.
    bool check(const Expectation& expected) const {
        const std::optional<QRgb> found = at(expected.x, expected.y);
        const std::string wanted = hex(expected.colour);
        if (!found) {
            std::printf("(%d,%d) lies outside the picture\n", expected.x, expected.y);
            return false;
        }
        switch (expected.kind) {
            case Kind::Is:
                if (*found == expected.colour) return true;
                std::printf("(%d,%d) should be %s but is %s\n", expected.x, expected.y,
                            wanted.c_str(), hex(*found).c_str());
                return false;
            case Kind::IsNot:
                if (*found != expected.colour) return true;
                std::printf("(%d,%d) should not be %s\n", expected.x, expected.y, wanted.c_str());
                return false;
            case Kind::Near:
                if (hasNear(expected)) return true;
                std::printf("no %s within %d px of (%d,%d), which is %s\n", wanted.c_str(),
                            expected.radius, expected.x, expected.y, hex(*found).c_str());
                return false;
        }
        return false;
    }

private:
    bool hasNear(const Expectation& expected) const {
        for (int dy = -expected.radius; dy <= expected.radius; ++dy) {
            for (int dx = -expected.radius; dx <= expected.radius; ++dx) {
                if (at(expected.x + dx, expected.y + dy) == expected.colour) return true;
            }
        }
        return false;
    }

    const QImage& image_;
    int originX_;
    int originY_;
};

struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(int column, int row) const {
        return column >= x && column < x + width && row >= y && row < y + height;
    }
};

// An area written X,Y,W,H.
std::optional<Area> readArea(std::string_view text) {
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> value = takeNumber(text);
        if (!value || (i < 3 && !takePrefix(text, ","))) return std::nullopt;
        values[i] = *value;
    }
    if (!text.empty()) return std::nullopt;
    return Area{values[0], values[1], values[2], values[3]};
}

// The differing pixels of two areas outside `except`, the first few named;
// whether none.
bool sameArea(const Picture& one, const Picture& other, int width, int height, const Area& except) {
    int differing = 0;
    int excepted = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::optional<QRgb> mine = one.at(x, y);
            const std::optional<QRgb> theirs = other.at(x, y);
            if (mine && theirs && *mine == *theirs) continue;
            if (except.contains(x, y)) {
                ++excepted;
                continue;
            }
            if (++differing <= 10) {
                std::printf("(%d,%d) is %s here and %s there\n", x, y,
                            mine ? hex(*mine).c_str() : "outside",
                            theirs ? hex(*theirs).c_str() : "outside");
            }
        }
    }
    if (differing > 0) std::printf("%d of %d pixels differ\n", differing, width * height);
    if (excepted > 0) std::printf("%d pixels differ where they may\n", excepted);
    return differing == 0;
}

std::optional<int> wholeNumber(const char* argument) {
    std::string_view text(argument);
    const std::optional<int> number = takeNumber(text);
    if (!number || !text.empty()) return std::nullopt;
    return number;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: pixelcheck FILE ORIGIN_X ORIGIN_Y EXPECTATION...\n");
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "pixelcheck: cannot read the picture %s\n", argv[1]);
        return 2;
    }
    std::string_view originX(argv[2]);
    std::string_view originY(argv[3]);
    const std::optional<int> x = takeNumber(originX);
    const std::optional<int> y = takeNumber(originY);
    if (!x || !y || !originX.empty() || !originY.empty()) {
        std::fprintf(stderr, "pixelcheck: the origin %s,%s is not two numbers\n", argv[2], argv[3]);
        return 2;
    }
    const Picture picture(image, *x, *y);
    if (std::string_view(argv[4]) == "--same") {
        const bool complete =
            argc == 10 || (argc == 12 && std::string_view(argv[10]) == "--except");
        const std::optional<int> otherX = complete ? wholeNumber(argv[6]) : std::nullopt;
        const std::optional<int> otherY = complete ? wholeNumber(argv[7]) : std::nullopt;
        const std::optional<int> width = complete ? wholeNumber(argv[8]) : std::nullopt;
        const std::optional<int> height = complete ? wholeNumber(argv[9]) : std::nullopt;
        const std::optional<Area> except = argc == 12 ? readArea(argv[11]) : Area{};
        if (!otherX || !otherY || !width || !height || !except) {
            std::fprintf(stderr,
                         "usage: pixelcheck FILE X Y --same OTHER X Y WIDTH HEIGHT"
                         " [--except X,Y,W,H]\n");
            return 2;
        }
        const QImage otherImage(QString::fromLocal8Bit(argv[5]));
        if (otherImage.isNull()) {
            std::fprintf(stderr, "pixelcheck: cannot read the picture %s\n", argv[5]);
            return 2;
        }
        return sameArea(picture, Picture(otherImage, *otherX, *otherY), *width, *height, *except)
                   ? 0
                   : 1;
    }
    bool allHold = true;
    for (int index = 4; index < argc; ++index) {
        const std::optional<Expectation> expectation = parse(argv[index]);
        if (!expectation) {
            std::fprintf(stderr, "pixelcheck: cannot read the expectation %s\n", argv[index]);
            return 2;
        }
        allHold = picture.check(*expectation) && allHold;
    }
    return allHold ? 0 : 1;
}
