package kelp.probe;
public class FloatBean {
    private Float angle; private Float tiny; private Float big; private Float tenth;
    public Float getAngle() { return angle; } public void setAngle(Float v) { angle = v; }
    public Float getTiny() { return tiny; } public void setTiny(Float v) { tiny = v; }
    public Float getBig() { return big; } public void setBig(Float v) { big = v; }
    public Float getTenth() { return tenth; } public void setTenth(Float v) { tenth = v; }
}
