#pragma once
// Creates a copy of an object template where a spawn point stands.

#include <string_view>

namespace ms {

class Component;
class GameObject;

// A new object from the template at `templatePath`, placed at `spawnPoint`'s world position and
// rotation; nullptr, with a warning naming the spawn point, when no such template exists.
GameObject* CopyTemplateAt(const Component& spawnPoint, std::string_view templatePath);

}  // namespace ms
