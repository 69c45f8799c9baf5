#pragma once
// The store's database files seen through the file layer's faults: a SQLite VFS that passes every
// call to the system's default VFS, but first asks FileFaultInjector about each write and sync, so
// a full disk or a failing write reaches the store exactly as it would from the device.

namespace ms {

// The name to pass to sqlite3_open_v2; the VFS is registered (not as the default) on first use.
const char* FaultingSqliteVfsName();

}  // namespace ms
