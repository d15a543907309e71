// A linked GLSL ES 3.00 program with its uniform locations looked up once.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace eng::desktop {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure returns false and `error` holds the
  // compiler's log with the stage that failed.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
  GLuint Id() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace eng::desktop
