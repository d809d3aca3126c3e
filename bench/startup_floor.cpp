// The floor of the start-up benchmark: what any program pays that shows a page in a GTK window
// with one WebKit web view. A window of the program's size with a static page that links
// nothing, runs no script and carries the program's global stylesheet inline, with one primary
// button so that the benchmark sees its paint the way it sees the program's first view.
//
//   velmora-startup-floor STYLESHEET
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "shell/web_painting.hpp"

namespace {

constexpr int WIDTH = 900;
constexpr int HEIGHT = 700;

std::string page(const std::string& stylesheet) {
  return "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Floor</title>"
         "<style>" +
         stylesheet +
         "</style></head><body><main style=\"padding: 1rem 1.25rem\">"
         "<h1>Velmora</h1><p class=\"hint\">A static page with the global stylesheet.</p>"
         "<button class=\"primary\" type=\"button\">Scan</button></main></body></html>";
}

void activate(GtkApplication* app, gpointer html) {
  auto* window = GTK_WINDOW(gtk_application_window_new(app));
  gtk_window_set_title(window, "Floor");
  gtk_window_set_default_size(window, WIDTH, HEIGHT);
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  webkit_web_view_load_html(view, static_cast<const std::string*>(html)->c_str(), nullptr);
  gtk_window_set_child(window, GTK_WIDGET(view));
  gtk_window_present(window);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmora-startup-floor STYLESHEET\n";
    return 2;
  }
  // The engine paints as it does for the program: the floor differs only in what it shows.
  velmora::shell::paintPageOnProcessor();
  std::ifstream file(argv[1]);
  std::stringstream stylesheet;
  stylesheet << file.rdbuf();
  if (!file) {
    std::cerr << "velmora-startup-floor: cannot read " << argv[1] << '\n';
    return 1;
  }
  const std::string html = page(stylesheet.str());
  auto* app = gtk_application_new("org.example.StartupFloor", G_APPLICATION_NON_UNIQUE);
  g_signal_connect(app, "activate", G_CALLBACK(activate), const_cast<std::string*>(&html));
  char* appArgv[] = {argv[0], nullptr};
  const int status = g_application_run(G_APPLICATION(app), 1, appArgv);
  g_object_unref(app);
  return status;
}
