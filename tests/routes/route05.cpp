// route05's routes: links go one way, the last line for an ordered pair
// giving its speed; a hop's time is the length between the two nodes, each
// coordinate taken as its distance from the axis, over the speed, summed in
// single precision. A time whose whole part is -1 looks like the unreached
// mark and is never stored. The answer is the whole part of the route's
// time between the delays of the source and the target, added as 32-bit
// whole numbers, printed from single precision with no line end.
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
        auto delay = [&](std::int32_t i) { return whole(net.nodes[i].delay); };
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
            time = time + t;
            if (!hasWholePart(time) || static_cast<std::int32_t>(time) == -1) {
                why = "the time " + routes::format("%.9g", static_cast<double>(time)) + " at " + std::to_string(v) +
                      " is never stored";
                return "";
            }
        }
        const std::int64_t sum = std::int64_t{delay(net.source)} + static_cast<std::int32_t>(time) + delay(net.target);
        if (sum < INT32_MIN || sum > INT32_MAX) {
            why = "the printed sum " + std::to_string(sum) + " leaves 32 bits";
            return "";
        }
        return routes::format("%.2f", static_cast<double>(static_cast<float>(sum)));
    }
};

}  // namespace

int main(int argc, char** argv) {
    return routes::main(argc, argv, Model{});
}
