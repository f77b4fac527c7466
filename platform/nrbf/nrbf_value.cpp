/*
 * Finds members by name and follows references by id in an object graph, without changing it.
 */
#include "platform/nrbf/nrbf_value.hpp"

namespace nrbf {

const Member* ClassObject::find(std::string_view name) const {
    for (const Member& m : members) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

size_t PrimitiveArray::length() const {
    size_t size = primitiveSize(type);
    // Eight packed bytes of Int32 give 8 / 4 = 2 elements.
    return size == 0 ? 0 : packed.size() / size;
}

const ClassObject& Document::root() const {
    // Throws when rootId has no entry or its value is not a ClassObject.
    return std::get<ClassObject>(objects.at(rootId).v);
}

const Value* Document::resolve(const Value& value) const {
    const auto* ref = std::get_if<Reference>(&value.v);
    if (!ref) return &value;
    auto it = objects.find(ref->id);
    return it == objects.end() ? nullptr : &it->second;
}

}  // namespace nrbf
