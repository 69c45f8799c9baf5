#pragma once
// Draws a WorldFrame on the GPU: the sky, the solids in one instanced call per mesh, the glowing
// see-through things over them, then the gun in hand over everything.

#include <array>
#include <vector>

#include "app/render/Gl.h"
#include "app/render/GlProgram.h"
#include "app/render/WorldFrame.h"

namespace ms {

class WorldRenderer {
 public:
  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Draws into the bound framebuffer of `width` by `height`, clearing it first.
  void Draw(const WorldFrame& frame, int width, int height);

 private:
  struct Mesh {
    GLuint vertexArray = 0, vertices = 0, indices = 0, instances = 0;
    GLsizei indexCount = 0;
    GLsizeiptr instanceCapacity = 0;
  };
  struct GpuInstance {
    float model[16];
    float color[4];
    float effect[3];
  };
  void BuildMesh(Mesh& mesh, const std::vector<float>& vertices, const std::vector<unsigned short>& indices);
  void DrawSet(const InstanceSet& set);
  void SetLight(const WorldFrame& frame, const Matrix4& viewProjection, Vector3 eye, float fogDensity);
  void DrawSky(const WorldFrame& frame);

  GlProgram solid_;
  GlProgram sky_;
  std::array<Mesh, kMeshKinds> meshes_;
  GLuint emptyVertexArray_ = 0;
  std::vector<GpuInstance> staging_;
};

}  // namespace ms
