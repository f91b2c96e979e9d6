// route02's routes: links go one way, the last line for an ordered pair
// giving its speed; a hop's time is the length between the two nodes over
// the speed, and a time of exactly 10000000 is no link. Nothing else is
// paid: the route's time is the sum of its hops, printed with six decimals
// and no line end.
#include <cmath>

#include "check.hpp"

namespace {

struct Model {
    static constexpr bool kEndsLine = false;

    std::string unreached(const routes::Network&) const { return "10000000.000000"; }

    std::string answer(const routes::Network& net, const std::vector<std::int32_t>& route, std::string& why) const {
        auto x = [&](std::int32_t i) { return std::strtod(net.nodes[i].x.c_str(), nullptr); };
        auto y = [&](std::int32_t i) { return std::strtod(net.nodes[i].y.c_str(), nullptr); };
        double time = 0;
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const std::int32_t u = route[k];
            const std::int32_t v = route[k + 1];
            const routes::Network::Link* link = routes::lastLine(net, u, v, false);
            if (link == nullptr) {
                why = "no link from " + std::to_string(u) + " to " + std::to_string(v);
                return "";
            }
            const double dx = x(u) - x(v);
            const double dy = y(u) - y(v);
            const double hop = std::sqrt(dy * dy + dx * dx) / std::strtod(link->value.c_str(), nullptr);
            // 10000000 marks no link; +inf and NaN never pass the strict comparison
            if (hop == 10000000.0 || !(hop < INFINITY)) {
                why = "the link from " + std::to_string(u) + " to " + std::to_string(v) + " of time " +
                      routes::format("%g", hop) + " is never taken";
                return "";
            }
            time = hop + time;
        }
        return routes::format("%f", time);
    }
};

}  // namespace

int main(int argc, char** argv) {
    return routes::main(argc, argv, Model{});
}
