#pragma once
// Meshes by the name content gives them: a built-in shape ("sphere", "roundedBox", ...) or an
// OBJ file under the content folder ("meshes/flag.obj"). Each is made once and shared.
#include <map>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

class MeshLibrary {
public:
    // The shared mesh; throws ContentError for an unknown shape or a broken OBJ file.
    static std::shared_ptr<Mesh> Get(const std::string& name);
    // True for a built-in shape name or a path ending in ".obj".
    static bool IsMeshName(const std::string& name);
    // Names a mesh made in code so content copies of its renderer find it again (live objects
    // are cloned through their fields). Returns the name; the library holds it weakly.
    static std::string Register(const std::shared_ptr<Mesh>& mesh);
    // Parses OBJ text (v, vt, vn, f with polygons and negative indices). `file` names errors.
    static std::unique_ptr<Mesh> ParseObj(const std::string& text, const std::string& file);

private:
    static std::map<std::string, std::shared_ptr<Mesh>>& Cache();
    static std::map<std::string, std::weak_ptr<Mesh>>& CodeMeshes();
};

}  // namespace engine
