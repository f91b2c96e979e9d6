// route03's routes: links join both ways, the last line for a pair in
// either order giving the cost of both directions, and a cost of exactly -1
// is no link. A node counts by its radius, the square root of x*x + y*y in
// 32-bit arithmetic, and its delay; a line "a b c" costs a's delay plus
// the sum of the quotient (b's radius + a's radius) / c and b's delay,
// whichever way the hop goes. The route's cost is the sum of its hops, two decimals and a line
// end; a time of exactly -1 is the unreached mark.
#include <cmath>

#include "check.hpp"

namespace {

struct Model {
    static constexpr bool kEndsLine = true;

    std::string unreached(const routes::Network&) const { return "-1.00\n"; }

    std::string answer(const routes::Network& net, const std::vector<std::int32_t>& route, std::string& why) const {
        auto whole = [](const std::string& token) {
            return static_cast<std::int32_t>(std::strtol(token.c_str(), nullptr, 10));
        };
        auto radius = [&](std::int32_t i) {
            const std::int32_t x = whole(net.nodes[i].x);
            const std::int32_t y = whole(net.nodes[i].y);
            return std::sqrt(static_cast<double>(x * x + y * y));
        };
        auto delay = [&](std::int32_t i) { return static_cast<double>(whole(net.nodes[i].delay)); };
        double time = 0;
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const std::int32_t u = route[k];
            const std::int32_t v = route[k + 1];
            const routes::Network::Link* link = routes::lastLine(net, u, v, true);
            if (link == nullptr) {
                why = "no link between " + std::to_string(u) + " and " + std::to_string(v);
                return "";
            }
            // the line's own order, not the hop's, places the two delays
            const std::int32_t a = link->a;
            const std::int32_t b = link->b;
            const double q = (radius(b) + radius(a)) / static_cast<double>(whole(link->value));
            const double cost = delay(a) + (q + delay(b));
            if (cost == -1) {
                why = "the link between " + std::to_string(u) + " and " + std::to_string(v) + " costs -1, no link";
                return "";
            }
            time = time + cost;
            if (time == -1) {
                why = "node " + std::to_string(v) + " would hold -1, the unreached mark";
                return "";
            }
        }
        return routes::format("%.2f\n", time);
    }
};

}  // namespace

int main(int argc, char** argv) {
    return routes::main(argc, argv, Model{});
}
