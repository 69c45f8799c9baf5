#pragma once
// The text form of the weapon catalogue, Weapons.xml and the default resource "Weapon":
//
//   <?xml version="1.0" encoding="us-ascii"?>
//   <WeaponStore xmlns:xsi="..." xmlns:xsd="...">
//     <Weapons>
//       <Rifle> Name Type MaxPower Damage Range Accuracy MagazineSize Equiped Bought Price </Rifle> ...
//       <ShotGun> the same ten elements </ShotGun> ...
//     </Weapons>
//   </WeaponStore>
//
// One element a line, two spaces a level, LF line ends. Text outside ASCII is written as character
// references, since the file declares us-ascii.

#include <stdexcept>
#include <string>
#include <string_view>

#include "economy/WeaponRecords.h"

namespace ms {

// A document that is not a weapon catalogue: not well-formed XML, another root element, or a value
// its field cannot hold. The message names the source and the line.
struct WeaponCatalogError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class WeaponCatalogXml {
 public:
  // Reads a catalogue. Any whitespace between elements; booleans as true/false or 1/0; unknown
  // elements are skipped and a missing one leaves its field at the default. `source` names the
  // file or resource in errors. Throws WeaponCatalogError.
  static WeaponAbstract Read(std::string_view text, std::string_view source);

  // The whole catalogue as the bytes of the file.
  static std::string Write(const WeaponAbstract& catalog);

  // A float as the file holds it: the general form with 7 significant digits when that reads back
  // to the same value, else 9; "1E+20" and "1E-05" exponents, "INF", "-INF", "NaN".
  static std::string FloatText(float value);
};

}  // namespace ms
