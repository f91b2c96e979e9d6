// route08's routes: links go one way, the last line for a pair giving its
// time, the length over the speed in single precision (a time of exactly -1
// is no link); the source's delay is the starting time, and each hop adds
// the link's time to the time so far, then the delay of the node entered.
#include <cmath>

#include "check.hpp"

namespace {

constexpr float kNoTime = -1.0f;

// Where both terms are not numbers the sum is the later term, sign and all.
float plusKeepingLater(float a, float b) {
    return std::isnan(b) ? b : a + b;
}

struct Model {
    static constexpr bool kEndsLine = true;

    std::string unreached(const routes::Network&) const { return "-1.00\n"; }

    std::string answer(const routes::Network& net, const std::vector<std::int32_t>& route, std::string& why) const {
        auto x = [&](std::int32_t i) { return std::strtof(net.nodes[i].x.c_str(), nullptr); };
        auto y = [&](std::int32_t i) { return std::strtof(net.nodes[i].y.c_str(), nullptr); };
        auto delay = [&](std::int32_t i) { return std::strtof(net.nodes[i].delay.c_str(), nullptr); };
        // Each square is rounded before the sum; where both are not numbers
        // the sum is dy * dy, sign and all. The root is taken in double.
        auto linkTime = [&](std::int32_t a, std::int32_t b, float speed) {
            const float dx = x(a) - x(b);
            const float dy = y(a) - y(b);
            const float dy2 = dy * dy;
            const float dx2 = dx * dx;
            const float q = std::isnan(dy2) ? dy2 : dy2 + dx2;
            return static_cast<float>(std::sqrt(static_cast<double>(q))) / speed;
        };
        float time = delay(net.source);
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const std::int32_t u = route[k];
            const std::int32_t v = route[k + 1];
            const routes::Network::Link* link = routes::lastLine(net, u, v, false);
            if (link == nullptr) {
                why = "no link from " + std::to_string(u) + " to " + std::to_string(v);
                return "";
            }
            const float t = linkTime(u, v, std::strtof(link->value.c_str(), nullptr));
            if (t == -1.0f) {
                why = "the time from " + std::to_string(u) + " to " + std::to_string(v) + " is -1, no link";
                return "";
            }
            time = plusKeepingLater(delay(v), plusKeepingLater(time, t));
            if (time == kNoTime) {
                why = "the time at " + std::to_string(v) + " is -1, which is never stored";
                return "";
            }
        }
        return routes::format("%.2f\n", static_cast<double>(time));
    }
};

}  // namespace

int main(int argc, char** argv) {
    return routes::main(argc, argv, Model{});
}
