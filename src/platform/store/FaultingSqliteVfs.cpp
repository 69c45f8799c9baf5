/*
 * Registers a SQLite VFS that wraps the default one and lets FileFaultInjector fail writes and
 * syncs. FaultingSqliteVfsName builds and registers it once; SQLite then calls Open for a file,
 * which opens the real handle behind the wrapper's own and installs kMethods. From then on file
 * calls arrive through kMethods and go to the real handle, with Write and Sync asking Injected
 * first. The VFS-level wrappers find the default VFS in pAppData.
 */
#include "platform/store/FaultingSqliteVfs.h"

#include <sqlite3.h>

#include <cerrno>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/store/FileFaultInjector.h"

namespace ms {
namespace {

constexpr const char* kVfsName = "missionshooter-file-layer";

// Our file handle, followed in the same allocation by the default VFS's own handle.
struct LayerFile {
  sqlite3_file base;
  sqlite3_file* real;
  std::string* path;  // null for SQLite's nameless temporary files
};

sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }
// The cast works because `base` is the first member of LayerFile, so SQLite's handle pointer and
// ours are the same address.
LayerFile* Layer(sqlite3_file* file) { return reinterpret_cast<LayerFile*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Layer(file)->real; }

// SQLITE_OK, or the error SQLite's own VFS gives for that errno.
int Injected(sqlite3_file* file, FileStep step, int ioError) {
  // A null path skips the injector, so operations on nameless temporary files are neither counted
  // nor failed.
  const std::string* path = Layer(file)->path;
  const int error = path ? FileFaultInjector::Check(step, *path) : 0;
  if (!error) return SQLITE_OK;
  // On Unix the default VFS's xGetLastError returns errno, so leaving the error there lets
  // sqlite3_system_errno report the injected cause.
  errno = error;
  // ENOSPC becomes SQLITE_FULL for a write and a sync alike, while EIO on a sync comes back as
  // SQLITE_IOERR_FSYNC.
  return error == ENOSPC ? SQLITE_FULL : ioError;
}

// Frees the path allocated in Open even when the real close fails; the handle's own memory belongs
// to SQLite.
int Close(sqlite3_file* file) {
  const int rc = Real(file)->pMethods ? Real(file)->pMethods->xClose(Real(file)) : SQLITE_OK;
  delete Layer(file)->path;
  Layer(file)->path = nullptr;
  return rc;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  // An injected fault returns before the real write, so none of the buffer reaches the file.
  if (const int rc = Injected(f, FileStep::Write, SQLITE_IOERR_WRITE)) return rc;
  return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
  if (const int rc = Injected(f, FileStep::Sync, SQLITE_IOERR_FSYNC)) return rc;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// SQLite changes the mapped region directly in memory, so those changes do not pass through Write
// and are not counted.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// Version 3 tells SQLite that the shared-memory and Fetch entries exist, which is why Open insists
// on a real handle of that version. The initialisers are positional and must keep the order of
// sqlite3_io_methods.
const sqlite3_io_methods kMethods = {
    3,        Close,     Read,     Write,    Truncate,   Sync,   FileSize, Lock,  Unlock, CheckReservedLock,
    FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  LayerFile* layer = Layer(file);
  // SQLite may call xClose after a failed open if pMethods is set, so it stays null until the open
  // has succeeded.
  layer->base.pMethods = nullptr;
  // The real handle starts right after LayerFile, in the room that MakeVfs adds to szOsFile.
  layer->real = reinterpret_cast<sqlite3_file*>(layer + 1);
  layer->path = nullptr;
  const int rc = RealVfs(vfs)->xOpen(RealVfs(vfs), name, layer->real, flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  // The wrappers call the real methods without checking for them, so an older method table would
  // lack entries they use. The real file is already open here and must be closed by hand, because
  // a null base.pMethods keeps SQLite from calling Close.
  if (layer->real->pMethods->iVersion < 3) {
    layer->real->pMethods->xClose(layer->real);
    return SQLITE_CANTOPEN;
  }
  // The injector matches a full disk by folder, so the path is kept for as long as the handle is
  // open.
  layer->path = name ? new (std::nothrow) std::string(name) : nullptr;
  layer->base.pMethods = &kMethods;
  return SQLITE_OK;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  return RealVfs(vfs)->xDelete(RealVfs(vfs), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return RealVfs(vfs)->xAccess(RealVfs(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return RealVfs(vfs)->xFullPathname(RealVfs(vfs), name, size, out);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) { return RealVfs(vfs)->xRandomness(RealVfs(vfs), size, out); }
int Sleep(sqlite3_vfs* vfs, int microseconds) { return RealVfs(vfs)->xSleep(RealVfs(vfs), microseconds); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return RealVfs(vfs)->xCurrentTime(RealVfs(vfs), out); }
int GetLastError(sqlite3_vfs* vfs, int size, char* out) { return RealVfs(vfs)->xGetLastError(RealVfs(vfs), size, out); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  return RealVfs(vfs)->xCurrentTimeInt64(RealVfs(vfs), out);
}

sqlite3_vfs MakeVfs(sqlite3_vfs* real) {
  // Version 2 is the one that added xCurrentTimeInt64, which our wrapper calls without a check.
  if (!real || real->iVersion < 2) throw std::runtime_error("SQLite has no default file system to build on");
  sqlite3_vfs vfs{};
  vfs.iVersion = 2;
  // SQLite allocates this many bytes for each handle. If LayerFile takes 24 and the real handle
  // 120, it allocates 144 and the real one begins at byte 24.
  vfs.szOsFile = static_cast<int>(sizeof(LayerFile)) + real->szOsFile;
  vfs.mxPathname = real->mxPathname;
  vfs.zName = kVfsName;
  vfs.pAppData = real;
  vfs.xOpen = Open;
  vfs.xDelete = Delete;
  vfs.xAccess = Access;
  vfs.xFullPathname = FullPathname;
  // Loading extensions is not ours to change: the default VFS's own entries ignore the VFS handle.
  vfs.xDlOpen = real->xDlOpen;
  vfs.xDlError = real->xDlError;
  vfs.xDlSym = real->xDlSym;
  vfs.xDlClose = real->xDlClose;
  vfs.xRandomness = Randomness;
  vfs.xSleep = Sleep;
  vfs.xCurrentTime = CurrentTime;
  vfs.xGetLastError = GetLastError;
  vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  return vfs;
}

}  // namespace

const char* FaultingSqliteVfsName() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    // SQLite keeps the pointer it is given, so the VFS needs static storage. If MakeVfs or the
    // registration throws, the once flag stays unset and the next call tries again.
    static sqlite3_vfs vfs = MakeVfs(sqlite3_vfs_find(nullptr));
    if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) throw std::runtime_error("cannot register the SQLite file layer");
  });
  return kVfsName;
}

}  // namespace ms
