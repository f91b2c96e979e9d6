// route06's routes: links join both ways, the last line for a pair in
// either order giving its time, the length between the line's two ends over
// its speed; a time not strictly below 2147483647 is no link. The source's
// delay is the starting time, and each hop adds the link's time to the time
// so far, then the delay of the node entered; a time not strictly below the
// mark is never stored, and a source not below it is never settled.
#include <cmath>

#include "check.hpp"

namespace {

constexpr double kMark = 2147483647.0;

struct Model {
    static constexpr bool kEndsLine = true;

    std::string unreached(const routes::Network&) const { return "2147483647.00\n"; }

    std::string answer(const routes::Network& net, const std::vector<std::int32_t>& route, std::string& why) const {
        auto x = [&](std::int32_t i) { return std::strtod(net.nodes[i].x.c_str(), nullptr); };
        auto y = [&](std::int32_t i) { return std::strtod(net.nodes[i].y.c_str(), nullptr); };
        auto delay = [&](std::int32_t i) { return std::strtod(net.nodes[i].delay.c_str(), nullptr); };
        double time = delay(net.source);
        if (route.size() > 1 && !(time < kMark)) {
            why = "the source's delay " + routes::format("%g", time) + " is not below the mark";
            return "";
        }
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const std::int32_t u = route[k];
            const std::int32_t v = route[k + 1];
            const routes::Network::Link* link = routes::lastLine(net, u, v, true);
            if (link == nullptr) {
                why = "no link between " + std::to_string(u) + " and " + std::to_string(v);
                return "";
            }
            const double dx = x(link->a) - x(link->b);
            const double dy = y(link->a) - y(link->b);
            const double t = std::sqrt(dy * dy + dx * dx) / std::strtod(link->value.c_str(), nullptr);
            if (!(t < kMark)) {
                why = "the link between " + std::to_string(u) + " and " + std::to_string(v) + " of time " +
                      routes::format("%g", t) + " is no link";
                return "";
            }
            time = delay(v) + (time + t);
            if (!(time < kMark)) {
                why = "the time " + routes::format("%g", time) + " at " + std::to_string(v) + " is never stored";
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
