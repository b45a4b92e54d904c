#include "PageCalls.h"
#include "TarvonaPage.h"

#include <emscripten/em_macros.h>

#include <exception>
#include <string>

// The page starts the form as soon as the runtime is ready, and learns whether it did: a page
// that cannot start says so (web/shell.html). The program has no main: the runtime would take
// main's return for the program's exit, which costs the start-up a thrown exception, and the
// page goes on answering events long after.
extern "C" EMSCRIPTEN_KEEPALIVE int tarvonaStart()
{
    try {
        // The page lives as long as the document.
        static tarvona::TarvonaPage page;
        return 1;
    } catch (const std::exception &error) {
        // The console says why.
        const std::string message = std::string("Tarvona: ") + error.what();
        pageReport(message.data(), message.size(), nullptr, 0);
        return 0;
    }
}
