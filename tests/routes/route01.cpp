// route01's routes: links join both ways, the last line for a pair giving
// its speed (-1 none); a hop costs the length between the truncated
// positions over the speed plus the delay of the node left, and the
// target's delay is paid at the end.
#include <cmath>

#include "check.hpp"

namespace {

struct Model {
    static constexpr bool kEndsLine = true;

    std::string unreached(const routes::Network&) const { return "NE POSTOJI PUT\n"; }

    std::string answer(const routes::Network& net, const std::vector<std::int32_t>& route, std::string& why) const {
        auto x = [&](std::int32_t i) { return static_cast<std::int32_t>(std::strtod(net.nodes[i].x.c_str(), nullptr)); };
        auto y = [&](std::int32_t i) { return static_cast<std::int32_t>(std::strtod(net.nodes[i].y.c_str(), nullptr)); };
        auto delay = [&](std::int32_t i) { return std::strtod(net.nodes[i].delay.c_str(), nullptr); };
        double time = 0;
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const std::int32_t u = route[k];
            const std::int32_t v = route[k + 1];
            const routes::Network::Link* link = routes::lastLine(net, u, v, true);
            const double speed = link ? std::strtod(link->value.c_str(), nullptr) : -1;
            if (speed == -1) {
                why = "no link between " + std::to_string(u) + " and " + std::to_string(v);
                return "";
            }
            const std::int32_t dx = x(u) - x(v);
            const std::int32_t dy = y(u) - y(v);
            time = time + (std::sqrt(static_cast<double>(dx * dx + dy * dy)) / speed + delay(u));
        }
        return routes::format("%.2lf\n", delay(net.target) + time);
    }
};

}  // namespace

int main(int argc, char** argv) {
    return routes::main(argc, argv, Model{});
}
