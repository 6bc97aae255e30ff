#pragma once

#include <array>
#include <cstring>
#include <typeindex>

namespace toytrain::common {

/// Who a callback is: (object, member function), or a plain key for lambdas.
struct HandlerIdentity {
    const void* object = nullptr;
    std::type_index type = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> member{};

    bool operator==(const HandlerIdentity&) const = default;

    template <typename C, typename M>
    static HandlerIdentity Of(C* owner, M method)
    {
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        HandlerIdentity id{owner, typeid(C), {}};
        std::memcpy(id.member.data(), &method, sizeof(M));
        return id;
    }

    static HandlerIdentity Of(const void* key) { return HandlerIdentity{key, typeid(void), {}}; }
};

}  // namespace toytrain::common
