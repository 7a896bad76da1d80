// The kept files on the page: folders in Emscripten's IndexedDB file system (IDBFS), mounted
// by the page before the program starts, brought level with the browser's storage in one
// direction at a time; the browser's lock (Web Locks) makes the page's tabs take turns.
#include "toolkit/Storage.h"
#include "toolkit/web/WebPeer.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

// clang-format off

// Makes every kept folder (each IDBFS mount) and the browser's storage hold the same files:
// the storage's (`load`) or the folder's. Emscripten's own syncfs is not used for it: in this
// version it drops the error of a refused write and never calls back once the write's
// transaction is aborted, so a full or refusing storage would pass for a kept file or hang
// the save. All the entries written go in one transaction, so a refused write leaves every
// stored file as it was. Resolves with '' or the failure's name ("QuotaExceededError"...).
EM_JS(void, tk_kept_init, (), {
    if (Module.tkKept) return;
    // Every fsync in an IDBFS folder would write the whole folder back through that same
    // syncfs, a save's lock and temporary files with it, and a refused write would then pass
    // (the failure it reports is lost on the way) or hang the program: the folders are
    // written back here, once per change, instead.
    IDBFS.syncfs = undefined;
    var nameOf = function (e) { return (e && e.name) || 'Error'; };
    var level = function (mount, load) {
        return new Promise(function (resolve) {
            IDBFS.getLocalSet(mount, function (error, local) {
                if (error) return resolve(nameOf(error));
                IDBFS.getRemoteSet(mount, function (error, remote) {
                    if (error) return resolve(nameOf(error));
                    var src = load ? remote : local, dst = load ? local : remote;
                    var create = Object.keys(src.entries).filter(function (path) {
                        var d = dst.entries[path];
                        return !d || d.timestamp.getTime() !== src.entries[path].timestamp.getTime();
                    }).sort(); // folders before the files in them
                    var remove = Object.keys(dst.entries).filter(function (path) {
                        return !src.entries[path];
                    }).sort().reverse(); // files before their folders
                    if (!create.length && !remove.length) return resolve("");
                    var failed = "", t;
                    try {
                        t = remote.db.transaction([IDBFS.DB_STORE_NAME], load ? 'readonly' : 'readwrite');
                    } catch (e) { return resolve(nameOf(e)); }
                    var fail = function (e) {
                        if (failed) return;
                        failed = nameOf(e);
                        try { t.abort(); } catch (ignored) {}
                    };
                    t.oncomplete = function () { resolve(failed); };
                    t.onabort = function () { resolve(failed || nameOf(t.error)); };
                    var store = t.objectStore(IDBFS.DB_STORE_NAME);
                    var request = function (make, then) {
                        try {
                            var r = make();
                            r.onsuccess = function () { then(r.result); };
                            r.onerror = function () { fail(r.error); };
                        } catch (e) { fail(e); }
                    };
                    var done = function (error) { if (error) fail(error); };
                    create.forEach(function (path) {
                        if (load)
                            request(function () { return store.get(path); }, function (entry) {
                                IDBFS.storeLocalEntry(path, entry, done);
                            });
                        else
                            IDBFS.loadLocalEntry(path, function (error, entry) {
                                if (error) return fail(error);
                                request(function () { return store.put(entry, path); }, function () {});
                            });
                    });
                    remove.forEach(function (path) {
                        if (load) IDBFS.removeLocalEntry(path, done);
                        else request(function () { return store.delete(path); }, function () {});
                    });
                });
            });
        });
    };
    Module.tkKept = {
        level: function (load) {
            var mounts = FS.getMounts(FS.root.mount).filter(function (m) { return m.type === IDBFS; });
            return mounts.reduce(function (before, mount) {
                return before.then(function (failed) { return failed || level(mount, load); });
            }, Promise.resolve(""));
        },
        release: null,
    };
});

// 0: level; 1: no room; 2: refused.
EM_ASYNC_JS(int, tk_kept_level, (int load), {
    var failed = await Module.tkKept.level(!!load);
    if (failed) console.error('kept files: ' + (load ? 'load' : 'store') + ' failed: ' + failed);
    return !failed ? 0 : failed === 'QuotaExceededError' ? 1 : 2;
});

// Takes the lock all the page's tabs share, waiting at most `ms`: 1 once held, 0 when another
// tab kept it all that time. A page outside a secure context has no Web Locks: it saves
// without them rather than never.
EM_ASYNC_JS(int, tk_kept_lock, (int ms), {
    if (!navigator.locks) return 1;
    return await new Promise(function (resolve) {
        var abort = new AbortController();
        var timer = setTimeout(function () { abort.abort(); }, ms);
        navigator.locks.request('tk-kept-files', { signal: abort.signal }, function () {
            clearTimeout(timer);
            resolve(1);
            return new Promise(function (release) { Module.tkKept.release = release; });
        }).catch(function () { resolve(0); });
    });
});

EM_JS(void, tk_kept_unlock, (), {
    var release = Module.tkKept.release;
    Module.tkKept.release = null;
    if (release) release();
});

// clang-format on

tk::TStorageResult ResultOf(int level) {
    return level == 0 ? tk::srDone : level == 1 ? tk::srFull : tk::srRefused;
}

// Holds the tabs' lock for a scope.
class TKeptLock {
public:
    explicit TKeptLock(std::uint32_t waitMs) : Held(tk_kept_lock(static_cast<int>(waitMs)) == 1) {}
    TKeptLock(const TKeptLock&) = delete;
    TKeptLock& operator=(const TKeptLock&) = delete;
    ~TKeptLock() {
        if (Held)
            tk_kept_unlock();
    }
    const bool Held;
};

} // namespace

namespace tk {

void LoadKeptFiles() {
    tk_kept_init();
    // A storage that cannot be read leaves the folders empty: the program starts as on its
    // first visit, and its first save reports the storage's refusal.
    if (tk_kept_level(1) != 0)
        std::fputs("kept files: the browser's storage could not be read\n", stderr);
}

TStorageResult ChangeKeptFiles(std::uint32_t waitMs, const std::function<void()>& change) {
    tk_kept_init();
    const TKeptLock lock(waitMs);
    if (!lock.Held)
        return srBusy;
    if (const int loaded = tk_kept_level(1); loaded != 0)
        return ResultOf(loaded);
    change();
    return ResultOf(tk_kept_level(0));
}

bool MayEndWithoutClose() {
    return true;
}

} // namespace tk
