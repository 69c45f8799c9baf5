/*
 * Begin gives the picture a buffer of its own if the drawn and shown sizes differ, and otherwise
 * binds the target itself. The caller then draws, and End uses the sizes and target that Begin
 * stored to stretch the result. The texture, depth buffer and framebuffer are made together by
 * Allocate and freed together by Release, and are remade when a picture drawn apart has a new
 * size.
 */
#include "app/render/ScaledPicture.h"

#include "app/render/Shaders.h"

namespace ms {

ScaledPicture::~ScaledPicture() {
  Release();
  if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

void ScaledPicture::Begin(PixelSize drawn, PixelSize shown, GLuint target) {
  drawn_ = drawn;
  shown_ = shown;
  target_ = target;
  apart_ = drawn != shown;
  if (apart_ && drawn != allocated_) Allocate(drawn);
  glBindFramebuffer(GL_FRAMEBUFFER, apart_ ? framebuffer_ : target);
  glViewport(0, 0, drawn.width, drawn.height);
}

void ScaledPicture::End() {
  glBindFramebuffer(GL_FRAMEBUFFER, target_);
  glViewport(0, 0, shown_.width, shown_.height);
  if (!apart_) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_->Use();
  glUniform1i(program_->Uniform("uPicture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture_);
  // The corners come from gl_VertexID in kStretchVertex, so the triangle needs no attributes.
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void ScaledPicture::Allocate(PixelSize size) {
  Release();
  if (!program_) {
    program_ = std::make_unique<GlProgram>("stretch", shaders::kStretchVertex, shaders::kStretchFragment);
    glGenVertexArrays(1, &emptyVertexArray_);
  }
  allocated_ = size;
  glGenTextures(1, &picture_);
  glBindTexture(GL_TEXTURE_2D, picture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  const GLint filter = stretch_ == Stretch::Smooth ? GL_LINEAR : GL_NEAREST;
  // The texture has level 0 alone, so the default mipmapped filter would leave it incomplete and
  // it would read as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void ScaledPicture::Release() {
  // Allocate makes framebuffer_ last of the three, so zero here means there is nothing to free.
  if (!framebuffer_) return;
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(1, &picture_);
  framebuffer_ = picture_ = depth_ = 0;
  allocated_ = {};
}

}  // namespace ms
