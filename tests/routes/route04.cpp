// route04's routes: every ordered pair is a hop, at the length between its
// two nodes divided by the speed of each line for that direction in the
// order read; the hop pays both end delays, summed first, then the divided
// length is added, and a hop of exactly 10000000 is no hop. The route's
// time is the sum of its hops, two decimals and no line end.
#include <cmath>

#include "check.hpp"

namespace {

struct Model {
    static constexpr bool kEndsLine = false;

    std::string unreached(const routes::Network&) const { return "10000000.00"; }

    std::string answer(const routes::Network& net, const std::vector<std::int32_t>& route, std::string& why) const {
        auto x = [&](std::int32_t i) { return std::strtod(net.nodes[i].x.c_str(), nullptr); };
        auto y = [&](std::int32_t i) { return std::strtod(net.nodes[i].y.c_str(), nullptr); };
        auto delay = [&](std::int32_t i) { return std::strtod(net.nodes[i].delay.c_str(), nullptr); };
        double time = 0;
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const std::int32_t u = route[k];
            const std::int32_t v = route[k + 1];
            const double dx = x(u) - x(v);
            const double dy = y(u) - y(v);
            double entry = std::sqrt(dx * dx + dy * dy);
            for (const routes::Network::Link& link : net.links) {
                if (link.a == u && link.b == v) entry = entry / std::strtod(link.value.c_str(), nullptr);
            }
            const double hop = (delay(u) + delay(v)) + entry;
            // 10000000 is no hop; +inf and NaN never pass the strict comparison
            if (hop == 10000000.0 || !(hop < INFINITY)) {
                why = "the hop from " + std::to_string(u) + " to " + std::to_string(v) + " of time " +
                      routes::format("%g", hop) + " is never taken";
                return "";
            }
            time = hop + time;
        }
        return routes::format("%.2lf", time);
    }
};

}  // namespace

int main(int argc, char** argv) {
    return routes::main(argc, argv, Model{});
}
