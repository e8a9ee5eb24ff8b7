#pragma once

// Describes records and enums by name. Light enough for headers; reading them needs reflect.hpp.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

/// Lets content hold a plain record as a map of these fields. Several files can share it through a header.
#define TV_RECORD(Class, ...) BOOST_DESCRIBE_STRUCT(Class, (), (__VA_ARGS__))

/// Lets content name an enum's values. Without this it holds their numbers.
#define TV_ENUM(Enum, ...) BOOST_DESCRIBE_ENUM(Enum, __VA_ARGS__)
