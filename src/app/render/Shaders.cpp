/*
 * Each program is a vertex and a fragment source, with as much work as possible moved from the
 * pixels to the corners. The attribute locations and uniform names are a contract with the drawing
 * code: WorldRenderer sets up locations 0 to 7 for the solids, while the sky and the stretch build
 * their corners from gl_VertexID with no buffers. The version directive has to stay the very first
 * text of each string, or GLSL ES rejects it.
 */
#include "app/render/Shaders.h"

namespace ms::shaders {

// The matrix takes locations 2 to 5, one per column, which is why the colour starts at 6. Normals
// go through the inverse transpose because instances are scaled unevenly. A face turned from the
// sun keeps the ambient light.
const char* const kSolidVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec3 aEffect;
uniform mat4 uViewProjection;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec3 vWorld;
out vec4 vColor;
out float vTiled;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // Lit at the corners: the shapes are flat-faced and low in polygons, and the pixels stay cheap
  // on a software rasteriser.
  vec3 n = normalize(transpose(inverse(mat3(aModel))) * aNormal);
  vec3 lit = aColor.rgb * (uAmbient + uSunColor * max(dot(n, uSunDirection), 0.0));
  vColor = vec4(mix(mix(lit, aColor.rgb, aEffect.x), vec3(1.0), aEffect.y), aColor.a);
  vTiled = aEffect.z;
  gl_Position = uViewProjection * world;
}
)";

// At density 0.01 and 100 m, fogged is 1 and exp(-1) keeps about 37% of the solid's own colour.
// Grey comes after the fog so that the fog is drained too.
const char* const kSolidFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec4 vColor;
in float vTiled;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uGrey;
out vec4 fragColor;
void main() {
  // Tiles of 4 m on the ground and on walls, so the eye can tell distance and motion.
  vec2 cell = floor(vWorld.xz * 0.25) + floor(vWorld.yy * 0.25);
  vec3 c = vColor.rgb * (1.0 - vTiled * 0.04 * mod(cell.x + cell.y, 2.0));
  float fogged = uFogDensity * distance(vWorld, uEye);
  c = mix(uFogColor, c, exp(-fogged * fogged));
  c = mix(c, vec3(dot(c, vec3(0.299, 0.587, 0.114))), uGrey);
  fragColor = vec4(c, vColor.a);
}
)";

// The sky is worked out on a coarse grid over the screen and blended between its points: the
// gradient is smooth, and each pixel costs only its blend.
const char* const kSkyVertex = R"(#version 300 es
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTanHalfFov;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uGround;
uniform float uGrey;
uniform int uColumns;
out vec3 vColor;
void main() {
  // Two triangles per cell, the cells row by row.
  int cellIndex = gl_VertexID / 6, corner = gl_VertexID % 6;
  int dx = corner == 1 || corner == 2 || corner == 4 ? 1 : 0;
  int dy = corner == 2 || corner == 4 || corner == 5 ? 1 : 0;
  vec2 cell = vec2(float(cellIndex % uColumns + dx), float(cellIndex / uColumns + dy));
  vec2 screen = vec2(cell.x / float(uColumns), cell.y / float(uColumns)) * 2.0 - 1.0;
  vec3 direction = normalize(uForward + uRight * screen.x * uTanHalfFov.x + uUp * screen.y * uTanHalfFov.y);
  float height = direction.y;
  vec3 c = height >= 0.0 ? mix(uHorizon, uZenith, pow(height, 0.6)) : mix(uHorizon, uGround, min(1.0, -height * 4.0));
  vColor = mix(c, vec3(dot(c, vec3(0.299, 0.587, 0.114))), uGrey);
  gl_Position = vec4(screen, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor, 1.0);
}
)";

// Pixels map to -1 to 1: on a screen 800 wide, x = 200 gives -0.5.
const char* const kFlatVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFlatFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// Vertices 0, 1 and 2 give corners (0,0), (2,0) and (0,2), placed at (-1,-1), (3,-1) and (-1,3).
// The parts beyond the screen are clipped, which leaves vAt running from 0 to 1 across it.
const char* const kStretchVertex = R"(#version 300 es
out vec2 vAt;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vAt = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is set to 1, so what blending left in the picture's alpha does not reach the target.
const char* const kStretchFragment = R"(#version 300 es
precision mediump float;
in vec2 vAt;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vAt).rgb, 1.0); }
)";

}  // namespace ms::shaders
