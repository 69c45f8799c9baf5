#include "app/render/Shaders.h"

namespace ms::shaders {

const char* const kSolidVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec3 aEffect;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec3 vEffect;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vColor = aColor;
  vEffect = aEffect;
  gl_Position = uViewProjection * world;
}
)";

const char* const kSolidFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec3 vEffect;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uGrey;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float sun = max(dot(n, uSunDirection), 0.0);
  // Tiles of 2 m on the ground and on walls, so the eye can tell distance and motion.
  vec2 cell = floor(vWorld.xz * 0.5) + floor(vWorld.yy * 0.5);
  float tile = 1.0 - vEffect.z * 0.07 * mod(cell.x + cell.y, 2.0);
  vec3 c = mix(vColor.rgb * tile * (uAmbient + uSunColor * sun), vColor.rgb, vEffect.x);
  c = mix(c, vec3(1.0), vEffect.y);
  float fogged = uFogDensity * distance(vWorld, uEye);
  c = mix(uFogColor, c, exp(-fogged * fogged));
  c = mix(c, vec3(dot(c, vec3(0.299, 0.587, 0.114))), uGrey);
  fragColor = vec4(c, vColor.a);
}
)";

const char* const kSkyVertex = R"(#version 300 es
out vec2 vScreen;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vScreen = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vScreen;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTanHalfFov;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uGround;
uniform float uGrey;
out vec4 fragColor;
void main() {
  vec3 direction = normalize(uForward + uRight * vScreen.x * uTanHalfFov.x + uUp * vScreen.y * uTanHalfFov.y);
  float height = direction.y;
  vec3 c = height >= 0.0 ? mix(uHorizon, uZenith, pow(height, 0.6)) : mix(uHorizon, uGround, min(1.0, -height * 4.0));
  c = mix(c, vec3(dot(c, vec3(0.299, 0.587, 0.114))), uGrey);
  fragColor = vec4(c, 1.0);
}
)";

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

}  // namespace ms::shaders
