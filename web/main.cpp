#include "PageCalls.h"
#include "TarvonaPage.h"

#include <emscripten/em_macros.h>

#include <exception>
#include <string>

// The page starts the form as soon as the runtime is ready. The program has no main: the
// runtime would take main's return for the program's exit, which costs the start-up a thrown
// exception, and the page goes on answering events long after.
extern "C" EMSCRIPTEN_KEEPALIVE void tarvonaStart()
{
    try {
        // The page lives as long as the document.
        static tarvona::TarvonaPage page;
    } catch (const std::exception &error) {
        // The form stays marked busy; the console says why.
        const std::string message = std::string("Tarvona: ") + error.what();
        pageReport(message.data(), message.size(), nullptr, 0);
    }
}
