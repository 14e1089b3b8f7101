"""configs/zones/zones.plist, the forty stage files, the try stage and the tutorial."""

from source import balance
from source import campaign
from source import scenery


def zones():
    out = []
    for zone in balance.ZONES:
        name = zone["name"]
        out.append({
            "name": name,
            "sounds": scenery.music(name),
            "numStage": 10,
            "layers": scenery.layer_sets(name),
            "colors": list(zone["colors"]),
            "animObject": scenery.ambient(name),
        })
    return out


def generate(ctx):
    ctx.write_plist("configs/zones/zones.plist", zones())
    for z, zone in enumerate(balance.ZONES):
        for s, stage in enumerate(campaign.zone_stages(z)):
            ctx.write_plist("configs/zones/%s/stage-%d.plist" % (zone["name"], s + 1), stage)
    ctx.write_plist("configs/zones/try-stage.plist", campaign.try_stage())
    ctx.write_plist("configs/zones/tutorial.plist", campaign.tutorial())
