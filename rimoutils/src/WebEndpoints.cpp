/*
 * Keeps one shared WebEndpoints object, built on the first call.
 */
#include <rimoutils/WebEndpoints.h>

namespace RimoUtils {

WebEndpoints& WebEndpoints::Current() {
    static WebEndpoints endpoints;
    return endpoints;
}

}  // namespace RimoUtils
