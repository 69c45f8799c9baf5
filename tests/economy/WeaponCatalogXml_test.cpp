/*
 * Pins down the XML form of the weapon catalogue from both sides. Writing is compared with exact
 * text, down to short float forms and escapes that keep the file ASCII, and is then read back to
 * show that the values survive. Reading accepts loose whitespace, unknown elements and missing
 * fields, but rejects values it cannot convert and documents that are not well-formed, with an
 * error giving source, line and offset. The shipped default asset is checked too, since other code
 * depends on its order and sizes.
 */
#include "economy/WeaponCatalogXml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace ms {
namespace {

using ::testing::HasSubstr;

// Opened in binary mode so that line ends arrive unchanged for the byte comparison. A file that
// cannot be opened gives an empty string, which the round-trip test asserts against first.
std::string DefaultAssetText() {
  std::ifstream in(std::filesystem::path(MISSIONSHOOTER_ASSETS_DIR) / "Weapon.xml", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A document around the given content of <Weapons>.
std::string Catalogue(std::string_view weapons) {
  return "<?xml version=\"1.0\" encoding=\"us-ascii\"?>\n<WeaponStore><Weapons>" + std::string(weapons) +
         "</Weapons></WeaponStore>";
}

// The name is optional because an absent name and an empty one are written differently. The damage
// of 149.9 has no exact float, which makes the written number a test of the short form.
Weapons Rifle(std::optional<std::string> name) {
  Weapons weapon;
  weapon.Name = std::move(name);
  weapon.Type = "Assault Rifle";
  weapon.maxPower = 20;
  weapon.damage = 149.9f;
  weapon.range = 55;
  weapon.accuracy = 0.5f;
  weapon.ammo_Capacity = 30;
  weapon.equiped = true;
  weapon.buy = true;
  weapon.price = 0;
  return weapon;
}

TEST(WeaponCatalogXml, DefaultResourceReadsAndWritesBackByteForByte) {
  const std::string asset = DefaultAssetText();
  ASSERT_FALSE(asset.empty());
  // Holds only while the asset keeps the writer's own layout, element order and number forms. An
  // asset edited by hand in another style fails here even if its values are right.
  EXPECT_EQ(WeaponCatalogXml::Write(WeaponCatalogXml::Read(asset, "Weapon.xml")), asset);
}

TEST(WeaponCatalogXml, DefaultCatalogueKeepsWhatTheStoreAndTheLoadoutRelyOn) {
  const WeaponsType weapons = WeaponCatalogXml::Read(DefaultAssetText(), "Weapon.xml").weapons;
  // Rifle i goes into slot i + 1 and the shotguns start at slot 8, so seven rifles fill slots 1 to
  // 7 exactly. An eighth would compete with the first shotgun.
  ASSERT_EQ(weapons.rifleWeapons.size(), 7u);
  ASSERT_EQ(weapons.shotWeapons.size(), 6u);
  for (const auto* list : {&weapons.rifleWeapons, &weapons.shotWeapons}) {
    const Weapons& first = list->front();
    // The loadout falls back to index 0 when nothing is equipped, so this entry should be one the
    // player owns from the start.
    EXPECT_TRUE(first.equiped && first.buy) << "the first weapon of each list is the starting one";
    EXPECT_EQ(first.price, 0);
    // Starts at 1 because each weapon is compared with the one before it: price and the listed
    // stats must rise strictly, so equal neighbours fail too.
    for (std::size_t i = 1; i < list->size(); ++i) {
      const Weapons& previous = (*list)[i - 1];
      const Weapons& weapon = (*list)[i];
      SCOPED_TRACE(weapon.Name.value_or("(no name)"));
      EXPECT_TRUE(weapon.Name && weapon.Type);
      EXPECT_FALSE(weapon.equiped || weapon.buy);
      EXPECT_GT(weapon.price, previous.price);
      EXPECT_GT(weapon.damage, previous.damage);
      EXPECT_GT(weapon.range, previous.range);
      EXPECT_GT(weapon.accuracy, previous.accuracy);
      EXPECT_GT(weapon.maxPower, previous.maxPower);
    }
  }
}

TEST(WeaponCatalogXml, WritesTheExactLayout) {
  WeaponAbstract catalog;
  // An empty name is written as an empty element, while the shotgun below, with neither name nor
  // type, gets no such elements at all.
  catalog.weapons.rifleWeapons.push_back(Rifle(""));
  Weapons shotgun = Rifle(std::nullopt);
  shotgun.Type.reset();
  shotgun.equiped = false;
  shotgun.buy = false;
  shotgun.price = 2000;
  catalog.weapons.shotWeapons.push_back(shotgun);

  EXPECT_EQ(WeaponCatalogXml::Write(catalog),
            "<?xml version=\"1.0\" encoding=\"us-ascii\"?>\n"
            "<WeaponStore xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
            "  <Weapons>\n"
            "    <Rifle>\n"
            "      <Name />\n"
            "      <Type>Assault Rifle</Type>\n"
            "      <MaxPower>20</MaxPower>\n"
            "      <Damage>149.9</Damage>\n"
            "      <Range>55</Range>\n"
            "      <Accuracy>0.5</Accuracy>\n"
            "      <MagazineSize>30</MagazineSize>\n"
            "      <Equiped>true</Equiped>\n"
            "      <Bought>true</Bought>\n"
            "      <Price>0</Price>\n"
            "    </Rifle>\n"
            "    <ShotGun>\n"
            "      <MaxPower>20</MaxPower>\n"
            "      <Damage>149.9</Damage>\n"
            "      <Range>55</Range>\n"
            "      <Accuracy>0.5</Accuracy>\n"
            "      <MagazineSize>30</MagazineSize>\n"
            "      <Equiped>false</Equiped>\n"
            "      <Bought>false</Bought>\n"
            "      <Price>2000</Price>\n"
            "    </ShotGun>\n"
            "  </Weapons>\n"
            "</WeaponStore>\n");
  // The comparison covers the difference between empty and absent, which would be lost if the
  // reader treated both alike.
  EXPECT_EQ(WeaponCatalogXml::Read(WeaponCatalogXml::Write(catalog), "memory"), catalog);
}

TEST(WeaponCatalogXml, WritesAnEmptyCatalogueAsAnEmptyWeaponsElement) {
  // With no weapons the inner element closes itself, and reading that form must give an empty
  // catalogue again rather than an error.
  const std::string text = WeaponCatalogXml::Write(WeaponAbstract{});
  EXPECT_THAT(text, HasSubstr("\n  <Weapons />\n</WeaponStore>\n"));
  EXPECT_EQ(WeaponCatalogXml::Read(text, "memory"), WeaponAbstract{});
}

TEST(WeaponCatalogXml, ReadsAnyWhitespaceAndNumericBooleans) {
  // Blanks, tabs and line breaks around numbers and booleans are ignored, 1 and 0 count as true
  // and false, and a leading plus sign is allowed, so "+1500" reads as 1500.
  const std::string text =
      "<?xml version=\"1.0\"?>\r\n<WeaponStore>\r\n\t<Weapons>\t<Rifle><Name>Ranger M4</Name>"
      "<MaxPower>\n 20\t</MaxPower><Damage> 150 </Damage><Equiped>\r\n1\r\n</Equiped><Bought>0</Bought>"
      "<Price>+1500</Price></Rifle>\r\n<ShotGun>\n\n<Equiped>false</Equiped><Bought>  true</Bought></ShotGun>"
      "</Weapons>\r\n</WeaponStore>\r\n";
  const WeaponsType weapons = WeaponCatalogXml::Read(text, "memory").weapons;
  ASSERT_EQ(weapons.rifleWeapons.size(), 1u);
  ASSERT_EQ(weapons.shotWeapons.size(), 1u);
  const Weapons& rifle = weapons.rifleWeapons[0];
  EXPECT_EQ(rifle.Name, "Ranger M4");
  EXPECT_EQ(rifle.maxPower, 20);
  EXPECT_EQ(rifle.damage, 150.0f);
  EXPECT_TRUE(rifle.equiped);
  EXPECT_FALSE(rifle.buy);
  EXPECT_EQ(rifle.price, 1500);
  EXPECT_FALSE(weapons.shotWeapons[0].equiped);
  EXPECT_TRUE(weapons.shotWeapons[0].buy);
}

TEST(WeaponCatalogXml, MissingElementsTakeDefaultsAndUnknownOnesAreSkipped) {
  // The shotgun stands between the two rifles to show that each list keeps its own document order.
  // Element names are case-sensitive, so the second rifle's lower-case name is unknown and the
  // rifle equals a default one.
  const std::string text = Catalogue(
      "<Pistol><Name>Sidearm</Name></Pistol>"
      "<Rifle><Colour>red</Colour><Name>First</Name><Name>Second</Name><!-- note --><Damage>80</Damage></Rifle>"
      "<ShotGun><Name>Bulldog 12</Name><Damage>400</Damage><Bought>true</Bought></ShotGun>"
      "<Rifle><name>lower case is another element</name></Rifle>");
  const WeaponsType weapons = WeaponCatalogXml::Read(text, "memory").weapons;
  ASSERT_EQ(weapons.rifleWeapons.size(), 2u) << "rifles in document order, the pistol skipped";
  // The first occurrence wins; a later one does not overwrite it.
  EXPECT_EQ(weapons.rifleWeapons[0].Name, "First") << "a repeated element is skipped";
  EXPECT_EQ(weapons.rifleWeapons[0].damage, 80.0f);
  EXPECT_EQ(weapons.rifleWeapons[1], Weapons{});

  ASSERT_EQ(weapons.shotWeapons.size(), 1u);
  const Weapons& shotgun = weapons.shotWeapons[0];
  EXPECT_EQ(shotgun.price, 0) << "no Price element";
  EXPECT_FALSE(shotgun.Type.has_value());
  EXPECT_EQ(shotgun.maxPower, 0);
  EXPECT_FALSE(shotgun.equiped);
}

TEST(WeaponCatalogXml, TellsAnEmptyNameFromAnAbsentOne) {
  const WeaponsType weapons =
      WeaponCatalogXml::Read(Catalogue("<Rifle><Name /></Rifle><Rifle><Name></Name></Rifle><Rifle /><Rifle>"
                                       "<Name> </Name></Rifle>"),
                             "memory")
          .weapons;
  // Both spellings of an empty element give an empty string, and a missing element gives no value.
  // Unlike numbers and booleans, a name is not trimmed.
  ASSERT_EQ(weapons.rifleWeapons.size(), 4u);
  EXPECT_EQ(weapons.rifleWeapons[0].Name, "");
  EXPECT_EQ(weapons.rifleWeapons[1].Name, "");
  EXPECT_EQ(weapons.rifleWeapons[2].Name, std::nullopt);
  EXPECT_EQ(weapons.rifleWeapons[3].Name, " ") << "text is kept as written, blanks too";
}

// A float and the exact text expected for it; the same value must come back when that text is
// read.
struct FloatCase {
  float value;
  const char* text;
};

class WeaponCatalogFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(WeaponCatalogFloat, IsWrittenShortAndReadsBackToTheSameValue) {
  const float value = GetParam().value;
  EXPECT_EQ(WeaponCatalogXml::FloatText(value), GetParam().text);

  WeaponAbstract catalog;
  Weapons rifle;
  rifle.damage = value;
  catalog.weapons.rifleWeapons.push_back(rifle);
  // Goes through a whole document instead of parsing the text alone, so the writer and the reader
  // are both covered.
  const float back = WeaponCatalogXml::Read(WeaponCatalogXml::Write(catalog), "memory").weapons.rifleWeapons[0].damage;
  // NaN is unequal to itself and needs its own check. The other values are compared by bits,
  // because -0.0 == 0.0 would hide a lost sign.
  if (std::isnan(value)) EXPECT_TRUE(std::isnan(back));
  else EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value));
}

// Seven significant digits are used when they read back to the same float, and more when they do
// not. The float just above 0.1 would shorten to 0.1, a different value, so it needs 0.100000009.
// Exponents have a sign and at least two digits: 1e-5 becomes 1E-05, while 0.0001 is still written
// plainly.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponCatalogFloat,
    ::testing::Values(FloatCase{30.0f, "30"}, FloatCase{0.5f, "0.5"}, FloatCase{149.9f, "149.9"},
                      FloatCase{0.1f, "0.1"}, FloatCase{1e20f, "1E+20"}, FloatCase{1e-5f, "1E-05"},
                      FloatCase{0.0001f, "0.0001"}, FloatCase{1234567.0f, "1234567"},
                      FloatCase{12345678.0f, "12345678"},  // 7 digits would read back as 12345680
                      FloatCase{std::nextafter(0.1f, 1.0f), "0.100000009"},
                      FloatCase{std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
                      FloatCase{std::numeric_limits<float>::max(), "3.40282347E+38"},  // 7 digits: the float below
                      FloatCase{-0.0f, "-0"}, FloatCase{-2.75f, "-2.75"},
                      FloatCase{std::numeric_limits<float>::infinity(), "INF"},
                      FloatCase{-std::numeric_limits<float>::infinity(), "-INF"},
                      FloatCase{std::numeric_limits<float>::quiet_NaN(), "NaN"}));

// The name put into the catalogue, its escaped form in the file, and the name after reading. The
// first and last differ where the input holds something XML cannot carry.
struct TextCase {
  const char* name;
  const char* written;  // between <Name> and </Name>
  const char* readBack;
};

class WeaponCatalogText : public ::testing::TestWithParam<TextCase> {};

TEST_P(WeaponCatalogText, IsEscapedForAnAsciiFileAndReadsBack) {
  WeaponAbstract catalog;
  Weapons rifle;
  rifle.Name = GetParam().name;
  catalog.weapons.rifleWeapons.push_back(rifle);
  const std::string text = WeaponCatalogXml::Write(catalog);

  EXPECT_THAT(text, HasSubstr("<Name>" + std::string(GetParam().written) + "</Name>\n"));
  // Works whether char is signed or not: a byte of 0x80 or more is either negative or above 0x7F,
  // and both fail the condition.
  for (const char c : text) ASSERT_TRUE(c > 0 && c < 0x7F) << "byte " << static_cast<int>(c) << " is not ASCII text";
  EXPECT_EQ(WeaponCatalogXml::Read(text, "memory").weapons.rifleWeapons[0].Name, GetParam().readBack);
}

// Characters beyond ASCII become decimal references to their code point: the bytes C3 A9 are
// U+00E9, written as 233. A carriage return is written as a reference because XML parsers turn a
// plain CR LF into LF, whereas line feed and tab can stand as they are. In a cut sequence each
// stray byte gets its own replacement character, so E2 82 gives two.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponCatalogText,
    ::testing::Values(TextCase{"Caf\xC3\xA9", "Caf&#233;", "Caf\xC3\xA9"},
                      TextCase{"\xCE\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E", "&#937; &#8364; &#119070;",
                               "\xCE\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E"},
                      TextCase{"R&D <Mk2> \"Ace\"", "R&amp;D &lt;Mk2&gt; \"Ace\"", "R&D <Mk2> \"Ace\""},
                      TextCase{"line\r\nnext\tcol", "line&#13;\nnext\tcol", "line\r\nnext\tcol"},
                      // Bytes that are not UTF-8 (a lone Latin-1 byte, a cut sequence) are replaced.
                      TextCase{"Caf\xE9", "Caf&#65533;", "Caf\xEF\xBF\xBD"},
                      TextCase{"x\xE2\x82", "x&#65533;&#65533;", "x\xEF\xBF\xBD\xEF\xBF\xBD"},
                      // What XML forbids even as a reference is replaced, so the file always reads back.
                      TextCase{"a\xEF\xBF\xBF\xEF\xBF\xBE", "a&#65533;&#65533;", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
                      TextCase{"bell\x07", "bell&#65533;", "bell\xEF\xBF\xBD"}));

struct BadCase {
  const char* document;
  // A fragment of the expected message, so a row states only the part that matters for its case.
  const char* message;
};

class WeaponCatalogRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(WeaponCatalogRejects, WithAnErrorNamingTheSourceAndLine) {
  // Other exception types are not caught, so an error from a lower layer that escapes unconverted
  // fails the test.
  try {
    WeaponCatalogXml::Read(GetParam().document, "/data/Weapons.xml");
    FAIL() << "read a document that is no catalogue";
  } catch (const WeaponCatalogError& error) {
    // Required for every row, so even an empty document has to be reported with a position.
    EXPECT_THAT(error.what(), HasSubstr("/data/Weapons.xml: line "));
    EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
  }
}

// Offsets count bytes from 0 over the whole document. In the <Store> row the declaration takes 21
// bytes and the line break one, so "<" is at 22 and the reported 23 is the element's name. Numbers
// must fit their type: 99999999999 exceeds 32 bits and 1e50 exceeds a float. Infinity is spelled
// INF, so "inf" is refused, and an empty price is an error although an empty name is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponCatalogRejects,
    ::testing::Values(BadCase{"", "line 1, offset 0: not well-formed XML"},
                      BadCase{"<WeaponStore>\n<Weapons>\n<Rifle>\n</Weapons>", "line 4"},
                      BadCase{"<?xml version=\"1.0\"?>\n<Store><Weapons/></Store>",
                              "line 2, offset 23: the root element is <Store>"},
                      BadCase{"<WeaponStore><Weapons><Rifle>\n<Damage>fast</Damage></Rifle></Weapons></WeaponStore>",
                              "line 2, offset 31: Rifle/Damage \"fast\" is not a number"},
                      BadCase{"<WeaponStore><Weapons><ShotGun><Bought>yes</Bought></ShotGun></Weapons></WeaponStore>",
                              "ShotGun/Bought \"yes\" is not true, false, 1 or 0"},
                      BadCase{"<WeaponStore><Weapons><Rifle><Price>99999999999</Price></Rifle></Weapons></WeaponStore>",
                              "Rifle/Price \"99999999999\" is not a 32-bit whole number"},
                      BadCase{"<WeaponStore><Weapons><Rifle><Price>1.5</Price></Rifle></Weapons></WeaponStore>",
                              "is not a 32-bit whole number"},
                      BadCase{"<WeaponStore><Weapons><Rifle><Price /></Rifle></Weapons></WeaponStore>",
                              "Rifle/Price \"\" is not"},
                      BadCase{"<WeaponStore><Weapons><Rifle><Range>inf</Range></Rifle></Weapons></WeaponStore>",
                              "Rifle/Range \"inf\" is not a number"},
                      BadCase{"<WeaponStore><Weapons><Rifle><Range>+-1</Range></Rifle></Weapons></WeaponStore>",
                              "is not a number"},
                      BadCase{"<WeaponStore><Weapons><Rifle><Range>1e50</Range></Rifle></Weapons></WeaponStore>",
                              "is not a number"}));

// What the XML parser alone would let through although the document is not well-formed XML.
INSTANTIATE_TEST_SUITE_P(
    NotWellFormed, WeaponCatalogRejects,
    ::testing::Values(BadCase{"<WeaponStore><Weapons/></WeaponStore>\n<WeaponStore/>", "line 2, offset 38: a second root element"},
                      BadCase{"<WeaponStore><Weapons/></WeaponStore>\nold copy", "line 2, offset 38: text outside the root element"},
                      BadCase{"x<WeaponStore><Weapons/></WeaponStore>", "text outside the root element"},
                      BadCase{"<WeaponStore><Weapons><Rifle><Name>A&eacute;</Name></Rifle></Weapons></WeaponStore>",
                              "offset 36: \"&\" does not start a reference XML defines"},
                      BadCase{"<WeaponStore><Weapons><Rifle><Name>R&D</Name></Rifle></Weapons></WeaponStore>",
                              "does not start a reference"},
                      BadCase{"<WeaponStore><Weapons><Rifle><Name>A&#0;</Name></Rifle></Weapons></WeaponStore>",
                              "does not start a reference"},
                      BadCase{"<WeaponStore a=\"1\" a=\"2\"><Weapons/></WeaponStore>", "attribute a is repeated"},
                      BadCase{"<WeaponStore a=\"<\"><Weapons/></WeaponStore>", "\"<\" in an attribute value"},
                      BadCase{"<WeaponStore><Weapons><Rifle><Name>a]]>b</Name></Rifle></Weapons></WeaponStore>",
                              "\"]]>\" in character data"},
                      BadCase{"<WeaponStore><Weapons><Rifle><Name>a\x01</Name></Rifle></Weapons></WeaponStore>",
                              "character 1 is not allowed"},
                      BadCase{"<WeaponStore><Weapons><Rifle><Name>a\xEF\xBF\xBF</Name></Rifle></Weapons></WeaponStore>",
                              "offset 36: character U+FFFF is not allowed"},
                      BadCase{"<WeaponStore><Weapons><Rifle><Name>\xEF\xBF\xBE</Name></Rifle></Weapons></WeaponStore>",
                              "character U+FFFE is not allowed"},
                      BadCase{"<WeaponStore><Weapons><Rifle><Name>\xED\xA0\x80</Name></Rifle></Weapons></WeaponStore>",
                              "not valid UTF-8"},
                      BadCase{"<WeaponStore><Weapons><Rifle><Name>Caf\xE9</Name></Rifle></Weapons></WeaponStore>",
                              "not valid UTF-8"},
                      BadCase{"\n<?xml version=\"1.0\"?><WeaponStore/>", "an XML declaration is allowed only at the very start"}));

TEST(WeaponCatalogXml, TakesWellFormedMarkupTheLenientCheckMustNotReject) {
  // The counterpart to the rejected documents: a byte order mark, comments around the root,
  // single-quoted attributes, a processing instruction and both kinds of character reference are
  // all legal. Inside CDATA "&" and "<" are plain text, and "]]" ends the section only when ">"
  // follows directly, so "a]]b" stays whole.
  const WeaponsType weapons =
      WeaponCatalogXml::Read("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- saved -->\n<WeaponStore a='x&amp;&#x41;' b=\"1\">"
                             "<Weapons><Rifle><Name><![CDATA[a]]b & c<x>]]></Name><?note x?></Rifle>"
                             "<Rifle><Name>&lt;&#65;&apos;</Name></Rifle></Weapons></WeaponStore>\n<!-- end -->\n",
                             "memory")
          .weapons;
  ASSERT_EQ(weapons.rifleWeapons.size(), 2u);
  EXPECT_EQ(weapons.rifleWeapons[0].Name, "a]]b & c<x>");
  // Built from a named, a decimal and another named reference; 65 is the code of "A".
  EXPECT_EQ(weapons.rifleWeapons[1].Name, "<A'");
}

}  // namespace
}  // namespace ms
