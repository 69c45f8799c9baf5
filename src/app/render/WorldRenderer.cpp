/*
 * Turns a WorldFrame into GL calls on whichever framebuffer the caller has bound. The constructor
 * builds the three unit meshes once, and each frame DrawSet packs the instances of a set, uploads
 * them and draws one batch per mesh with the uniforms SetLight last gave. Draw fixes the order:
 * the gun in hand, the solids, the sky, the see-through glows, then the gun's own glows. The depth
 * range is split between gun and world, so they never compete for depth. Draw ends with depth
 * test, blending and culling off and the full depth range restored.
 */
#include "app/render/WorldRenderer.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "app/render/Shaders.h"

namespace ms {

namespace {

// The sky shader divides both x and y by this one number, so the grid has to stay square.
constexpr int kSkyCells = 24;  // across and down the screen
constexpr int kRoundSteps = 8;  // sides of a cylinder, and meridians of a sphere
constexpr int kSphereRings = 6;
// The gun has its own field of view, so it keeps its shape when the world camera's changes.
constexpr float kHeldFov = 55;
constexpr float kHeldNear = 0.02f;
constexpr float kHeldFar = 5;
// The world gets the rest, from 0.02 to 1, so any depth the gun writes is at or in front of the
// world's.
constexpr float kHeldDepth = 0.02f;  // the share of the depth range the gun in hand has

// Six floats make a vertex. The geometry functions divide by 6 to find the next index, and
// BuildMesh uses the same stride.
void Vertex(std::vector<float>& v, Vector3 p, Vector3 n) {
  v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// Each face has four corners of its own, 24 in all, because a corner shared between faces could
// hold just one normal.
void BoxGeometry(std::vector<float>& v, std::vector<unsigned short>& idx) {
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // Two axes across the face, so its corners go round it.
    const Vector3 a = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    // Taking b from the cross product keeps a, b and n in the same handedness on all six faces, so
    // they wind alike and culling treats them the same.
    const Vector3 b = n.Cross(a);
    const auto base = static_cast<unsigned short>(v.size() / 6);
    for (const auto& [s, t] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
      Vertex(v, n * 0.5f + a * (0.5f * static_cast<float>(s)) + b * (0.5f * static_cast<float>(t)), n);
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(static_cast<unsigned short>(base + i));
  }
}

// Makes 7 rings of 9 points, 63 vertices. The first and last rings collapse to the poles, where
// one triangle of each quad has no area and draws nothing.
void SphereGeometry(std::vector<float>& v, std::vector<unsigned short>& idx) {
  for (int ring = 0; ring <= kSphereRings; ++ring) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / kSphereRings;
    // The last step repeats the first position, so the quads can run to step + 1 without wrapping
    // round.
    for (int step = 0; step <= kRoundSteps; ++step) {
      const float around = 2 * std::numbers::pi_v<float> * static_cast<float>(step) / kRoundSteps;
      const Vector3 n{std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around)};
      // On a sphere of radius 1 about the origin, a point is also its own normal.
      Vertex(v, n, n);
    }
  }
  for (int ring = 0; ring < kSphereRings; ++ring)
    for (int step = 0; step < kRoundSteps; ++step) {
      // b lies straight below a on the next ring: for ring 1, step 2, a is 11 and b is 20.
      const int a = ring * (kRoundSteps + 1) + step, b = a + kRoundSteps + 1;
      for (int i : {a, a + 1, b, a + 1, b + 1, b}) idx.push_back(static_cast<unsigned short>(i));
    }
}

void CylinderGeometry(std::vector<float>& v, std::vector<unsigned short>& idx) {
  for (int step = 0; step <= kRoundSteps; ++step) {
    const float around = 2 * std::numbers::pi_v<float> * static_cast<float>(step) / kRoundSteps;
    const Vector3 n{std::cos(around), 0, std::sin(around)};
    // Bottom and top points alternate, so even indices are the bottom edge and odd ones the top.
    Vertex(v, n + Vector3{0, -0.5f, 0}, n);
    Vertex(v, n + Vector3{0, 0.5f, 0}, n);
  }
  for (int step = 0; step < kRoundSteps; ++step) {
    const int a = step * 2;
    for (int i : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) idx.push_back(static_cast<unsigned short>(i));
  }
  // The caps repeat the rim points, since their normals point along y while those of the side
  // point outwards.
  for (const float y : {-0.5f, 0.5f}) {
    const auto centre = static_cast<unsigned short>(v.size() / 6);
    Vertex(v, {0, y, 0}, {0, y * 2, 0});
    for (int step = 0; step <= kRoundSteps; ++step) {
      const float around = 2 * std::numbers::pi_v<float> * static_cast<float>(step) / kRoundSteps;
      Vertex(v, {std::cos(around), y, std::sin(around)}, {0, y * 2, 0});
    }
    for (int step = 0; step < kRoundSteps; ++step) {
      const auto a = static_cast<unsigned short>(centre + 1 + step);
      // Seen from outside, the two caps run round in opposite directions, so the order is swapped
      // to keep both facing out.
      if (y > 0) idx.insert(idx.end(), {centre, static_cast<unsigned short>(a + 1), a});
      else idx.insert(idx.end(), {centre, a, static_cast<unsigned short>(a + 1)});
    }
  }
}

}  // namespace

// Needs a current GL context, as the programs, buffers and vertex arrays are made here.
WorldRenderer::WorldRenderer()
    : solid_("solid", shaders::kSolidVertex, shaders::kSolidFragment),
      sky_("sky", shaders::kSkyVertex, shaders::kSkyFragment) {
  const auto build = [&](MeshKind kind, void (*geometry)(std::vector<float>&, std::vector<unsigned short>&)) {
    std::vector<float> v;
    std::vector<unsigned short> idx;
    geometry(v, idx);
    // Meshes are stored by MeshKind, the same index InstanceSet uses for its lists, so DrawSet can
    // pair them by number.
    BuildMesh(meshes_[static_cast<std::size_t>(kind)], v, idx);
  };
  build(MeshKind::Box, BoxGeometry);
  build(MeshKind::Sphere, SphereGeometry);
  build(MeshKind::Cylinder, CylinderGeometry);
  glGenVertexArrays(1, &emptyVertexArray_);
}

WorldRenderer::~WorldRenderer() {
  for (Mesh& mesh : meshes_) {
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    glDeleteBuffers(1, &mesh.instances);
    glDeleteVertexArrays(1, &mesh.vertexArray);
  }
  glDeleteVertexArrays(1, &emptyVertexArray_);
}

// The vertex array records the attribute layout and the index buffer, so DrawSet has only to bind
// it again. Each attribute pointer takes the array buffer bound at that moment, so the order of
// binds matters.
void WorldRenderer::BuildMesh(Mesh& mesh, const std::vector<float>& vertices, const std::vector<unsigned short>& indices) {
  glGenVertexArrays(1, &mesh.vertexArray);
  glBindVertexArray(mesh.vertexArray);
  glGenBuffers(1, &mesh.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glGenBuffers(1, &mesh.indices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned short)), indices.data(),
               GL_STATIC_DRAW);
  mesh.indexCount = static_cast<GLsizei>(indices.size());
  // This buffer gets no storage yet: DrawSet sizes it at the first draw.
  glGenBuffers(1, &mesh.instances);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  // A mat4 attribute is fed as four vec4 columns of 16 bytes, so column 2 goes to location 4 and
  // starts 32 bytes into the matrix.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(2 + column);
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                          reinterpret_cast<void*>(offsetof(GpuInstance, model) + column * 4 * sizeof(float)));
    // A divisor of 1 moves on once per instance; without it each vertex of the mesh would read
    // another instance's matrix.
    glVertexAttribDivisor(2 + column, 1);
  }
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance), reinterpret_cast<void*>(offsetof(GpuInstance, color)));
  glVertexAttribDivisor(6, 1);
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, sizeof(GpuInstance), reinterpret_cast<void*>(offsetof(GpuInstance, effect)));
  glVertexAttribDivisor(7, 1);
  // Unbound so that a later index buffer bind does not change this mesh.
  glBindVertexArray(0);
}

// Expects solid_ to be in use with its uniforms set.
void WorldRenderer::DrawSet(const InstanceSet& set) {
  for (std::size_t kind = 0; kind < kMeshKinds; ++kind) {
    const std::vector<MeshInstance>& list = set.byMesh[kind];
    if (list.empty()) continue;
    staging_.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      const MeshInstance& in = list[i];
      GpuInstance& out = staging_[i];
      std::copy(in.model.m.begin(), in.model.m.end(), out.model);
      out.color[0] = in.color.r, out.color[1] = in.color.g, out.color[2] = in.color.b, out.color[3] = in.color.a;
      // The order has to match aEffect in kSolidVertex: x unlit, y whitened, z tiled.
      out.effect[0] = in.unlit, out.effect[1] = in.whiten, out.effect[2] = in.tiled;
    }
    Mesh& mesh = meshes_[kind];
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    const auto bytes = static_cast<GLsizeiptr>(staging_.size() * sizeof(GpuInstance));
    // Growing to twice the need spares a reallocation on small rises: a first draw of 10 instances
    // makes room for 20, and 21 would then make room for 42. The buffer keeps its name, so the
    // recorded attribute pointers stay valid.
    if (bytes > mesh.instanceCapacity) {
      glBufferData(GL_ARRAY_BUFFER, bytes * 2, nullptr, GL_STREAM_DRAW);
      mesh.instanceCapacity = bytes * 2;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, staging_.data());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(list.size()));
  }
  glBindVertexArray(0);
}

// The eye and fog density are passed apart from the frame because the gun is drawn with the eye at
// the origin and no fog. This also makes solid_ the program in use.
void WorldRenderer::SetLight(const WorldFrame& frame, const Matrix4& viewProjection, Vector3 eye, float fogDensity) {
  solid_.Use();
  glUniformMatrix4fv(solid_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
  glUniform3f(solid_.Uniform("uEye"), eye.x, eye.y, eye.z);
  glUniform3f(solid_.Uniform("uAmbient"), frame.ambient.r, frame.ambient.g, frame.ambient.b);
  glUniform3f(solid_.Uniform("uSunDirection"), frame.sunDirection.x, frame.sunDirection.y, frame.sunDirection.z);
  glUniform3f(solid_.Uniform("uSunColor"), frame.sunColor.r, frame.sunColor.g, frame.sunColor.b);
  glUniform3f(solid_.Uniform("uFogColor"), frame.fogColor.r, frame.fogColor.g, frame.fogColor.b);
  glUniform1f(solid_.Uniform("uFogDensity"), fogDensity);
  glUniform1f(solid_.Uniform("uGrey"), frame.grey);
}

void WorldRenderer::DrawSky(const WorldFrame& frame) {
  const CameraView& v = frame.view;
  const Vector3 forward = v.rotation * Vector3::Forward(), right = v.rotation * Vector3{1, 0, 0},
                up = v.rotation * Vector3::Up();
  // Dividing by 360 halves the angle as it turns degrees to radians: 60 degrees gives tan 30,
  // about 0.577. The width follows from the aspect.
  const float tanY = std::tan(v.fieldOfView * std::numbers::pi_v<float> / 360.0f);
  sky_.Use();
  glUniform3f(sky_.Uniform("uForward"), forward.x, forward.y, forward.z);
  glUniform3f(sky_.Uniform("uRight"), right.x, right.y, right.z);
  glUniform3f(sky_.Uniform("uUp"), up.x, up.y, up.z);
  glUniform2f(sky_.Uniform("uTanHalfFov"), tanY * v.aspect, tanY);
  glUniform3f(sky_.Uniform("uHorizon"), frame.skyHorizon.r, frame.skyHorizon.g, frame.skyHorizon.b);
  glUniform3f(sky_.Uniform("uZenith"), frame.skyZenith.r, frame.skyZenith.g, frame.skyZenith.b);
  glUniform3f(sky_.Uniform("uGround"), frame.ground.r, frame.ground.g, frame.ground.b);
  glUniform1f(sky_.Uniform("uGrey"), frame.grey);
  glUniform1i(sky_.Uniform("uColumns"), kSkyCells);
  // Behind everything: drawn last and only where no solid stands, at the far depth.
  glEnable(GL_DEPTH_TEST);
  // The sky sits exactly at the far depth, equal to the cleared value, so a strict less-than test
  // would reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  // The sky tests depth but writes none.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, kSkyCells * kSkyCells * 6);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

void WorldRenderer::Draw(const WorldFrame& frame, int width, int height) {
  glViewport(0, 0, width, height);
  // A depth clear has no effect while depth writes are masked off, so they are turned on first.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  // The sky covers what the solids leave, so a seen world clears only the depth.
  glClear(frame.seen ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!frame.seen) return;

  const CameraView& v = frame.view;
  const Matrix4 viewProjection =
      Matrix4::Perspective(v.fieldOfView, v.aspect, v.nearPlane, v.farPlane) * Matrix4::View(v.eye, v.rotation);
  const Matrix4 held =
      Matrix4::Perspective(kHeldFov, v.aspect, kHeldNear, kHeldFar) * Matrix4::View({}, Quaternion::Identity());
  // The game's world is left-handed; seen through GL's right-handed eye its outward faces wind clockwise.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // The gun lives in the camera's own frame and is never inside a wall: it has the nearest slice
  // of the depth to itself, and is drawn first so the world behind it is not shaded at all.
  if (frame.firstPerson) {
    glDepthRangef(0, kHeldDepth);
    SetLight(frame, held, {}, 0);
    // Set after SetLight, which would overwrite it. The direction is in the camera's frame, from
    // the right, above and behind, so the gun's shading stays the same as the player turns.
    glUniform3f(solid_.Uniform("uSunDirection"), 0.3f, 0.8f, -0.5f);
    DrawSet(frame.held);
  }
  glDepthRangef(kHeldDepth, 1);
  SetLight(frame, viewProjection, v.eye, frame.fogDensity);
  DrawSet(frame.solids);
  DrawSky(frame);
  // DrawSky left its own program in use and culling off. The world's uniforms are still held by
  // solid_, so they need no second SetLight.
  solid_.Use();
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colours blend by source alpha, while the target's own alpha is kept as it was.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  // Glows are still hidden by nearer solids, but do not hide one another whatever order they come
  // in.
  glDepthMask(GL_FALSE);
  DrawSet(frame.glows);
  if (frame.firstPerson) {
    // Back in the gun's slice of depth, its flash is tested against the gun and still shows over
    // the world.
    glDepthRangef(0, kHeldDepth);
    SetLight(frame, held, {}, 0);
    DrawSet(frame.heldGlows);
  }
  glDepthMask(GL_TRUE);
  glDepthRangef(0, 1);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace ms
