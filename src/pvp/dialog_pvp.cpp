#include "pvp/dialog_pvp.hpp"
