// A game stand-in for the catalogue's crash test: saves Weapons.xml in FOLDER over and over until
// it is killed. Save N (from FIRST on) stores N as the price of rifle 0; long names make each save take a while,
// so a kill often lands between the write of the new content and its rename. Writes "saving N"
// before and "saved N" after each save.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "economy/WeaponCatalogFile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: catalog_kill_child FOLDER FIRST\n");
    return 2;
  }
  const std::filesystem::path file = std::filesystem::path(argv[1]) / ms::WeaponCatalogFile::kFileName;
  ms::WeaponAbstract catalog;
  for (int i = 0; i < 13; ++i) {
    ms::Weapons weapon;
    weapon.Name = std::string(20000, static_cast<char>('a' + i));
    weapon.equiped = i == 0 || i == 7;
    (i < 7 ? catalog.weapons.rifleWeapons : catalog.weapons.shotWeapons).push_back(weapon);
  }
  for (int save = std::atoi(argv[2]);; ++save) {
    catalog.weapons.rifleWeapons[0].price = save;
    std::printf("saving %d\n", save);
    std::fflush(stdout);
    ms::WeaponCatalogFile::Write(file, catalog);
    std::printf("saved %d\n", save);
    std::fflush(stdout);
  }
}
