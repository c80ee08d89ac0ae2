#pragma once
// A timer is named after the member function it calls, and only once: the name is read from
// the compiler's own spelling of the member pointer, so `&FightLayer::OnMonitor` names the
// timer "OnMonitor".
#include <string_view>

namespace vf {

template <auto Member> constexpr std::string_view timerName() {
    // g++: "... [with auto Member = &FightLayer::OnMonitor; ...]"; clang: "... [Member =
    // &FightLayer::OnMonitor]"
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view key = "Member = ";
    constexpr size_t from = signature.find(key) + key.size();
    constexpr size_t to = signature.find_first_of(";]", from);
    constexpr std::string_view pointer = signature.substr(from, to - from);
    constexpr size_t colons = pointer.rfind("::");
    constexpr std::string_view name =
        colons == std::string_view::npos ? pointer : pointer.substr(colons + 2);
    static_assert(!name.empty() && name.find_first_of("&:<> ") == std::string_view::npos,
                  "timerName takes a pointer to a member function");
    return name;
}

namespace detail {
template <class> struct MemberOf;
template <class C> struct MemberOf<void (C::*)(float)> { using Class = C; };
} // namespace detail

// The class whose member function `Member` is.
template <auto Member> using MemberClass = typename detail::MemberOf<decltype(Member)>::Class;

} // namespace vf
