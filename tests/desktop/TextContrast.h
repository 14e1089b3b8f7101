#pragma once

// How well a text reads against what is drawn behind it, from a screenshot:
// the contrast ratio of the usual definition for text on screens, from 1
// (the same light) to 21 (black on white).
namespace textcontrast {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Relative luminance, 0 (black) to 1 (white), of an sRGB colour.
double luminance(const Rgb& colour);
// (lighter + 0.05) / (darker + 0.05).
double ratio(const Rgb& a, const Rgb& b);

struct Reading {
    double ratio = 1.0;
    Rgb text;    // the text's colour: among the pixels that differ from behind, one of those that stand out most
    Rgb behind;  // what is behind it: the commonest colour of the rectangle
};

// Reads the text in the rectangle (x, y, w, h) of an RGB picture (width x
// height, three bytes a pixel, rows from the top). The rectangle is clipped to
// the picture; an empty one, or one with no more than a few specks on its
// background, reads as ratio 1. Whatever the text has round its
// letters (an outline, a shadow) counts as the text's own: a light text with a
// dark outline on a light picture reads.
Reading measure(const unsigned char* rgb, int width, int height, int x, int y, int w, int h);

// Reads a text whose own box (x, y, w, h) stands on a shaded face (a button's
// title): what is behind it is read in a thin ring round the box, every colour
// of a good share of the ring (a gloss, the shade below it) counting, and the
// text, the pixels in the box that differ from all of them, must read against
// each (behind: the one it reads worst against). A ring with no such colour
// or a box with no more than a few specks of text reads as ratio 1.
Reading measureOnFace(const unsigned char* rgb, int width, int height, int x, int y, int w, int h);

}  // namespace textcontrast
