// The page's waits and storage, proven before the web backend relies on them: a nested modal
// loop that DOM events end, a timed pause, a file in IndexedDB that outlives a reload, and the
// browser's lock taken and released from C++. Run by the web driver, which clicks and reloads.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

// Mounts IndexedDB's folder and fills it from the browser's storage.
EM_ASYNC_JS(int, MountStore, (), {
    FS.mkdir('/store');
    FS.mount(IDBFS, {}, '/store');
    return await new Promise(done => FS.syncfs(true, error => done(error ? 1 : 0)));
});
// Writes what is under the folder back to the browser's storage.
EM_ASYNC_JS(int, SyncStore, (), {
    return await new Promise(done => FS.syncfs(false, error => done(error ? 1 : 0)));
});

// Takes the browser's lock named "tsl.cfg" (waiting while another tab holds it) and keeps it
// until ReleaseLock; answers whether the browser reports it held.
EM_ASYNC_JS(int, TakeLock, (), {
    await new Promise(held => {
        navigator.locks.request('tsl.cfg', () => new Promise(release => {
            Module.releaseLock = release;
            held();
        }));
    });
    const state = await navigator.locks.query();
    return state.held.some(lock => lock.name === 'tsl.cfg') ? 1 : 0;
});
EM_JS(void, ReleaseLock, (), { Module.releaseLock(); });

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

    if (MountStore() != 0) {
        std::puts("mount failed");
        std::exit(1);
    }
    int runs = 0;
    std::ifstream("/store/runs.txt") >> runs;
    std::printf("stored runs %d\n", runs);
    const bool locked = TakeLock() == 1;
    std::ofstream("/store/runs.txt") << runs + 1;
    const bool synced = SyncStore() == 0;
    ReleaseLock();
    std::printf("lock %s, sync %s\n", locked ? "held" : "missing", synced ? "done" : "failed");
    // Once main has paused, returning from it leaves the page's runtime alive: end it.
    std::exit(locked && synced ? 0 : 1);
}
