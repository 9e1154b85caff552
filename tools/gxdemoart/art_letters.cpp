/*
 * Draws text as stroked lines. Each supported character maps to polylines on a 4-by-6 grid.
 * Lettering scales those points to the requested height and places them at a pen position that
 * moves right by a fixed advance per character. It then turns every segment into its own
 * round-ended bar. LetteringWidth computes the same layout width without building any outline, so
 * a caller can centre or right-align text before drawing it.
 */
#include "art_letters.h"

#include <cmath>
#include <vector>

namespace {

using Strokes = std::vector<std::vector<GxArtPoint>>;

// Letters on a grid 4 wide and 6 tall, y downwards from the cap line.
Strokes Glyph(char letter) {
    // Each inner list is one polyline. Closed shapes such as D, O, 0 and the two loops of 8 repeat
    // their first point at the end, so their last side is drawn. A few points, such as the end of
    // Q's tail, lie slightly outside the grid.
    switch (letter) {
        case 'A':
            return {{{0, 6}, {2, 0}, {4, 6}}, {{0.7f, 4}, {3.3f, 4}}};
        case 'B':
            return {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}},
                    {{0, 0}, {2.7f, 0}, {3.6f, 0.8f}, {3.6f, 2.2f}, {2.7f, 3}}};
        case 'C':
            return {{{4, 1}, {3, 0}, {1, 0}, {0, 1.2f}, {0, 4.8f}, {1, 6}, {3, 6}, {4, 5}}};
        case 'D':
            return {{{0, 0}, {0, 6}, {2.5f, 6}, {4, 4.5f}, {4, 1.5f}, {2.5f, 0}, {0, 0}}};
        case 'E':
            return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
        case 'F':
            return {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}};
        case 'G':
            return {{{4, 1},
                     {3, 0},
                     {1, 0},
                     {0, 1.2f},
                     {0, 4.8f},
                     {1, 6},
                     {3, 6},
                     {4, 5},
                     {4, 3.3f},
                     {2.3f, 3.3f}}};
        case 'H':
            return {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
        case 'I':
            return {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}};
        case 'K':
            // The upper arm runs from the top right down to the stem. The leg starts on that arm
            // at (1.3, 2.5), not at the stem.
            return {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5f}}, {{1.3f, 2.5f}, {4, 6}}};
        case 'L':
            return {{{0, 0}, {0, 6}, {4, 6}}};
        case 'M':
            return {{{0, 6}, {0, 0}, {2, 3.5f}, {4, 0}, {4, 6}}};
        case 'N':
            return {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
        case 'O':
            return {{{1, 0},
                     {3, 0},
                     {4, 1.2f},
                     {4, 4.8f},
                     {3, 6},
                     {1, 6},
                     {0, 4.8f},
                     {0, 1.2f},
                     {1, 0}}};
        case 'P':
            return {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2.2f}, {3, 3.2f}, {0, 3.2f}}};
        case 'Q':
            return {{{1, 0},
                     {3, 0},
                     {4, 1.2f},
                     {4, 4.8f},
                     {3, 6},
                     {1, 6},
                     {0, 4.8f},
                     {0, 1.2f},
                     {1, 0}},
                    {{2.4f, 4.2f}, {4.2f, 6.4f}}};
        case 'R':
            // R is P's bowl plus one leg, which starts on the bowl's lower edge.
            return {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2.2f}, {3, 3.2f}, {0, 3.2f}},
                    {{2, 3.2f}, {4, 6}}};
        case 'S':
            return {{{4, 1},
                     {3, 0},
                     {1, 0},
                     {0, 1},
                     {0, 2},
                     {1, 3},
                     {3, 3},
                     {4, 4},
                     {4, 5},
                     {3, 6},
                     {1, 6},
                     {0, 5}}};
        case 'T':
            return {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
        case 'U':
            return {{{0, 0}, {0, 4.8f}, {1, 6}, {3, 6}, {4, 4.8f}, {4, 0}}};
        case 'V':
            return {{{0, 0}, {2, 6}, {4, 0}}};
        case 'W':
            return {{{0, 0}, {1, 6}, {2, 2.5f}, {3, 6}, {4, 0}}};
        case 'X':
            return {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}};
        case 'Y':
            return {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}};
        case '0':
            // Zero uses exactly the same outline as the letter O.
            return {{{1, 0},
                     {3, 0},
                     {4, 1.2f},
                     {4, 4.8f},
                     {3, 6},
                     {1, 6},
                     {0, 4.8f},
                     {0, 1.2f},
                     {1, 0}}};
        case '1':
            return {{{0.8f, 1.2f}, {2.2f, 0}, {2.2f, 6}}, {{0.8f, 6}, {3.6f, 6}}};
        case '2':
            return {{{0, 1.2f}, {1, 0}, {3, 0}, {4, 1}, {4, 2.2f}, {0, 6}, {4, 6}}};
        case '3':
            return {{{0, 0.8f}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 2.9f}, {1.5f, 2.9f}},
                    {{3, 2.9f}, {4, 3.9f}, {4, 5}, {3, 6}, {1, 6}, {0, 5.2f}}};
        case '4':
            return {{{3, 6}, {3, 0}, {0, 4.2f}, {4, 4.2f}}};
        case '5':
            return {{{4, 0},
                     {0.4f, 0},
                     {0, 2.8f},
                     {3, 2.6f},
                     {4, 3.6f},
                     {4, 5},
                     {3, 6},
                     {1, 6},
                     {0, 5.2f}}};
        case '6':
            return {{{3.6f, 0.4f},
                     {2.6f, 0},
                     {1, 0},
                     {0, 1.2f},
                     {0, 4.8f},
                     {1, 6},
                     {3, 6},
                     {4, 4.8f},
                     {4, 3.8f},
                     {3, 2.8f},
                     {1, 2.8f},
                     {0, 3.8f}}};
        case '7':
            return {{{0, 0}, {4, 0}, {1.6f, 6}}};
        case '8':
            return {{{1, 0},
                     {3, 0},
                     {3.8f, 0.8f},
                     {3.8f, 2.1f},
                     {3, 2.9f},
                     {1, 2.9f},
                     {0.2f, 2.1f},
                     {0.2f, 0.8f},
                     {1, 0}},
                    {{1, 2.9f},
                     {3, 2.9f},
                     {4, 3.9f},
                     {4, 5},
                     {3, 6},
                     {1, 6},
                     {0, 5},
                     {0, 3.9f},
                     {1, 2.9f}}};
        case '9':
            return {{{0.4f, 5.6f},
                     {1.4f, 6},
                     {3, 6},
                     {4, 4.8f},
                     {4, 1.2f},
                     {3, 0},
                     {1, 0},
                     {0, 1.2f},
                     {0, 2.2f},
                     {1, 3.2f},
                     {3, 3.2f},
                     {4, 2.2f}}};
        default:
            // Space, lowercase letters, J, Z and any other character get no strokes, but Lettering
            // still advances the pen for them.
            return {};
    }
}

// A glyph is 4 units wide, so an advance of 5.6 leaves a 1.6-unit gap between letters.
constexpr float kAdvance = 5.6f;  // grid units from one letter to the next

}  // namespace

namespace gx {

GxArtPath Lettering(std::string_view text, float x, float baseline, float height, float weight) {
    // One grid unit in pixels: a height of 30 gives a unit of 5.
    const float unit = height / 6.f;
    GxArtPath out;
    float pen = x;
    for (char letter : text) {
        for (const auto& stroke : Glyph(letter)) {
            std::vector<GxArtPoint> points;
            for (const GxArtPoint& p : stroke)
                points.push_back({pen + p.x * unit, baseline - height + p.y * unit});
            // Every segment becomes a separate round-ended bar, and the bars of one letter overlap
            // at their shared points. Rasterize counts all contours in the same direction, so
            // these overlaps add up instead of cancelling.
            out.Add(StrokeSegments(points, weight));
        }
        // The pen moves even for characters without strokes, which is how a space takes up room.
        pen += kAdvance * unit;
    }
    return out;
}

float LetteringWidth(std::string_view text, float height) {
    if (text.empty())
        return 0.f;
    // n letters take n advances minus one trailing gap. For "AB" at height 12 this is (2 × 5.6 −
    // 1.6) × 2 = 19.2. The stroke weight is not counted, so the round ends reach about weight / 2
    // beyond this on each side.
    return (static_cast<float>(text.size()) * kAdvance - (kAdvance - 4.f)) * height / 6.f;
}

}  // namespace gx
