// route10's routes: route05's links and lengths, but each hop costs the
// whole part of the delay entered plus (the delay left plus the length over
// the speed), in single precision, and is added to the time so far as a
// float. A time whose whole part is -1 looks like the unreached mark and is
// never stored. The answer is the route's time itself, with no line end.
#include <cmath>

#include "check.hpp"

namespace {

// A float has a 32-bit whole part only in [-2^31, 2^31).
bool hasWholePart(float t) {
    return t >= -2147483648.0f && t < 2147483648.0f;
}

struct Model {
    static constexpr bool kEndsLine = false;

    std::string unreached(const routes::Network&) const { return "-1.00"; }

    std::string answer(const routes::Network& net, const std::vector<std::int32_t>& route, std::string& why) const {
        auto whole = [](const std::string& token) {
            return static_cast<std::int32_t>(std::strtol(token.c_str(), nullptr, 10));
        };
        // the square root, in double, of k*k: |k| for every coordinate read
        auto coordinate = [&](const std::string& token) {
            const std::int32_t k = whole(token);
            return static_cast<std::int32_t>(static_cast<float>(std::sqrt(static_cast<double>(k * k))));
        };
        auto delay = [&](std::int32_t i) { return static_cast<float>(whole(net.nodes[i].delay)); };
        float time = 0.0f;
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const std::int32_t u = route[k];
            const std::int32_t v = route[k + 1];
            const routes::Network::Link* link = routes::lastLine(net, u, v, false);
            if (link == nullptr) {
                why = "no link from " + std::to_string(u) + " to " + std::to_string(v);
                return "";
            }
            const std::int32_t dx = coordinate(net.nodes[u].x) - coordinate(net.nodes[v].x);
            const std::int32_t dy = coordinate(net.nodes[u].y) - coordinate(net.nodes[v].y);
            const auto length = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
            const float t = length / std::strtof(link->value.c_str(), nullptr);
            const float hop = delay(v) + (delay(u) + t);
            if (!hasWholePart(hop)) {
                why = "the hop from " + std::to_string(u) + " to " + std::to_string(v) + " has no 32-bit whole part";
                return "";
            }
            time = static_cast<float>(static_cast<std::int32_t>(hop)) + time;
            if (!hasWholePart(time) || static_cast<std::int32_t>(time) == -1) {
                why = "the time " + routes::format("%.9g", static_cast<double>(time)) + " at " + std::to_string(v) +
                      " is never stored";
                return "";
            }
        }
        return routes::format("%.2f", static_cast<double>(time));
    }
};

}  // namespace

int main(int argc, char** argv) {
    return routes::main(argc, argv, Model{});
}
