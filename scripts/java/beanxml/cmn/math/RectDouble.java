package cmn.math;
public class RectDouble {
    private double x;
    public double getX() { return x; }
    public void setX(double v) { x = v; }
    private double y;
    public double getY() { return y; }
    public void setY(double v) { y = v; }
    private double width;
    public double getWidth() { return width; }
    public void setWidth(double v) { width = v; }
    private double height;
    public double getHeight() { return height; }
    public void setHeight(double v) { height = v; }
}
