/*
 * Compiles a vertex and a fragment shader and links them into the program that a GlProgram owns. A
 * failure at either stage puts the driver's log in the error string and frees what was created so
 * far.
 */
#include "runtime/desktop/gl_shader.h"

#include <vector>

namespace eng::desktop {
namespace {

// Returns 0 on failure, which GL does not use as a shader name; the error is left untouched on
// success.
GLuint Compile(GLenum stage, const char* source, std::string* error) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The extra byte keeps the log terminated even when the driver reports a length of 0.
  std::vector<char> log(size_t(length) + 1, '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  if (error)
    *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             " shader does not compile: " + log.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion and goes with its program, so this serves a
  // good and a failed link alike.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(size_t(length) + 1, '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    if (error) *error = std::string("shader program does not link: ") + log.data();
    glDeleteProgram(program);
    return false;
  }
  // Replaced only after a successful link, so a failed rebuild keeps the old program.
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

}  // namespace eng::desktop
