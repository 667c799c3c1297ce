#pragma once
// Token pasting for the registration macros (ENGINE_COMPONENT, ENGINE_STATICS...).
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
