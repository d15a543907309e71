/*
 * Carries calls between the game and the page around it. The game's calls go through small
 * JavaScript functions to the browser or to Module.sfPage, which must exist before they run. The
 * page reports back by calling the two exported C functions, which pass the report on to the
 * handlers kept in gHandlers.
 */
#include "runtime/web_backend/page.h"

#include <emscripten.h>

namespace eng::web {

namespace {
PageHandlers gHandlers;
}

// clang-format off
EM_JS(int, sf_canvas_css_width, (), { return Module.sfPage.canvasSize().width; });
EM_JS(int, sf_canvas_css_height, (), { return Module.sfPage.canvasSize().height; });
EM_JS(double, sf_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(int, sf_coarse_pointer, (), { return matchMedia('(pointer: coarse)').matches ? 1 : 0; });
EM_JS(void, sf_persist_saves, (), { Module.sfPage.persistSaves("write"); });
EM_JS(void, sf_keep_screen_on, (int on), { Module.sfPage.keepScreenOn(!!on); });
// The pointer is only an address in the program's memory, so the text is decoded into a JavaScript
// string first.
EM_JS(void, sf_open_in_new_tab, (const char* url), { Module.sfPage.openLink(UTF8ToString(url)); });
EM_JS(void, sf_mark_first_frame, (), { Module.sfPage.firstFrame(); });
EM_JS(void, sf_mark_quit, (), { Module.sfPage.quit(); });
// clang-format on

CanvasSize ReadCanvasSize() {
  return {sf_canvas_css_width(), sf_canvas_css_height(), sf_pixel_ratio()};
}
bool CoarsePointer() {
  return sf_coarse_pointer() != 0;
}
void PersistSaves() {
  sf_persist_saves();
}
void KeepScreenOn(bool on) {
  sf_keep_screen_on(on ? 1 : 0);
}
void OpenInNewTab(const std::string& url) {
  sf_open_in_new_tab(url.c_str());
}
void MarkFirstFrame() {
  sf_mark_first_frame();
}
void MarkQuit() {
  sf_mark_quit();
}
void SetPageHandlers(PageHandlers handlers) {
  gHandlers = std::move(handlers);
}

}  // namespace eng::web

// Called by the page.
extern "C" {
EMSCRIPTEN_KEEPALIVE void sf_page_visibility(int hidden) {
  // An empty handler is skipped, so a report that comes before SetPageHandlers does nothing.
  if (eng::web::gHandlers.visibility) eng::web::gHandlers.visibility(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void sf_page_back() {
  if (eng::web::gHandlers.back) eng::web::gHandlers.back();
}
}
