#pragma once
// The renderer's GLSL ES 3.00 sources: lit solids drawn in instances, the sky behind them, and the
// flat 2D layer of the HUD and the UI.

namespace ms::shaders {

// Solids: one mesh drawn once per instance, each with its own placement, colour and effects
// (x: how unlit, so it glows in its own colour; y: how far whitened, for a hit's flash; z: how
// strongly it is tiled, for the ground and the walls). Lit by
// the ambient colour and the sun, faded into the fog with its density (exponential squared) and
// drained of colour by the greyscale pass.
extern const char* const kSolidVertex;
extern const char* const kSolidFragment;
// The sky: a grid over the screen coloured by the height of each point's view direction.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// The 2D layer: coloured quads in screen pixels (origin bottom left), their alpha taken from the
// glyph atlas (whose first texels are solid, for plain quads).
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;
// A picture drawn at another size stretched over the whole target: one triangle that covers the
// screen, the picture's texture read with bilinear filtering.
extern const char* const kStretchVertex;
extern const char* const kStretchFragment;

}  // namespace ms::shaders
