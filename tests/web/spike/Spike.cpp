// The page's waits, proven before the web backend relies on them: a nested modal loop that
// DOM events end and a timed pause, with the pictures packed beside the page read as files.
// Run by the web driver, which clicks.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

// A button on the page whose click gives the modal loop its result, as a dialog's button would.
EM_JS(void, ShowButton, (int result), {
    const button = document.createElement('button');
    button.id = 'ok';
    button.textContent = 'OK';
    Module.modalResult = 0;
    button.onclick = () => { Module.modalResult = result; button.remove(); };
    document.body.appendChild(button);
});
EM_JS(int, ModalResult, (), { return Module.modalResult; });

// A modal loop as the toolkit's ShowModal runs one: it returns only once the page's events
// have set a result, while the browser keeps dispatching them.
static int ShowModal(int result) {
    ShowButton(result);
    while (ModalResult() == 0)
        emscripten_sleep(10);
    return ModalResult();
}

int main() {
    // The pictures packed with the page, read as files.
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/data"))
        pictures += entry.is_regular_file() && entry.file_size() > 0;
    std::printf("packed pictures %d\n", pictures);

    std::printf("modal returned %d\n", ShowModal(7));
    std::fflush(stdout);

    const double before = emscripten_get_now();
    emscripten_sleep(250);
    const double paused = emscripten_get_now() - before;
    std::printf("pause %s\n", paused >= 250 && paused < 2000 ? "kept" : "wrong");

    // Once main has paused, returning from it leaves the page's runtime alive: end it.
    std::exit(0);
}
